/*
 * Alternates two keys, one per iteration, until the benchmark ends or a key fails to settle.
 */
#include "bench/ui/KeyPresses.h"

void PressKeysInTurn(benchmark::State& state, UiDriver& ui, wce::UINT forth, wce::UINT back) {
    const int before = ui.Session().PresentCount();
    bool forward = true;
    for (auto _ : state) {
        const wce::UINT key = forward ? forth : back;
        if (!ui.KeyDown(key) || !ui.KeyUp(key)) {
            state.SkipWithError("the screen did not settle");
            break;
        }
        forward = !forward;
    }
    // Press and release count as one: 20 frames over 10 iterations give 2.
    state.counters["frames_per_press"] =
        static_cast<double>(ui.Session().PresentCount() - before) / static_cast<double>(state.iterations());
    ui.Stop();
}
