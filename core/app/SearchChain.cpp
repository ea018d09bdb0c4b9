/*
 * Walks an index through the steps, each command choosing the neighbour to run next; an empty
 * chain returns kCommandBack without running anything.
 */
#include "core/app/SearchChain.h"

#include <cstddef>

int RunSearchChain(std::span<const SearchChainStep> steps) {
    int command = kCommandBack;
    std::size_t step = 0;
    while (step < steps.size()) {
        command = steps[step]();
        if (command == kCommandNext) {
            ++step;
        } else if (command == kCommandBack && step > 0) {
            --step;
        } else {
            break;
        }
    }
    return command;
}
