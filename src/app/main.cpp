#include "app/startup.h"

int main(int argc, char** argv) {
  uxbridge::run(argc, argv);
}
