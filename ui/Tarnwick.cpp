// Placeholder: the entry point is being written.
#include <cstdio>
int main() {
    std::puts("The Tarnwick window is not built yet.");
    return 0;
}
