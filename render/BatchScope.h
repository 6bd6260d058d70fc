// The scope both batches share: while at least one is open, draws are queued, and the last
// to close draws everything queued (the sprite batch in the 2D world's render pass, the mesh
// batch across the 3D world's render and update).
#pragma once

namespace render {

template <class Batch> class BatchScope {
  public:
    explicit BatchScope(Batch& batch) : batch_(batch) { batch_.openScope(); }
    ~BatchScope() { batch_.closeScope(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

  private:
    Batch& batch_;
};

} // namespace render
