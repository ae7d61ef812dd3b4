#include "lib/run.h"

int main() {
  return quillon::lib::run();
}
