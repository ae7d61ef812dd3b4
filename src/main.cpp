#include "app/run.h"

int main() {
  quillon::app::run();
}
