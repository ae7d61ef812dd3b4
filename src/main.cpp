#include "lib/run.h"

int main() {
  quillon::lib::run();
}
