// The end-to-end test host: the program itself, with WebKit automation allowed so
// that WebKitWebDriver can drive its window. Never installed or shipped.
#include "app/run.h"

int main() {
  quillon::app::run({.allow_automation = true});
}
