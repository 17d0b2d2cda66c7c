#pragma once

namespace quellora {

/// Tunes the C library's heap so that loading and drawing take few page faults. Only a hint: where the library or the
/// kernel will not have it, the game is merely slower.
void PrepareHeap();

/// Has another thread fault in the memory that the first picture will need, while this one loads the graphics driver.
void WarmHeap();

} // namespace quellora
