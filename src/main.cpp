// Mirevo: starts the main window.
#include "app/Application.h"

int main(int argc, char** argv) {
    return mirevo::runApplication(argc, argv);
}
