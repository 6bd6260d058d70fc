# Sourced by the sanitizer runs (scripts/test-sanitizers.sh, and by hand before the soak's
# ASan run): the sanitizers' options for everything started from this shell.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# fast_unwind_on_malloc=1: ASan records a stack at every malloc and free, and must do it with
# frame pointers, never with libgcc's unwinder (_Unwind_Backtrace). A 3D game on llvmpipe hangs
# with the latter: llvmpipe's JIT registers each compiled shader's unwind tables (LLVM's
# registerEHFrames, which allocates); the next unwind's _Unwind_Find_FDE takes libgcc's lock
# and, meeting tables registered since, sorts them with malloc; ASan's malloc unwinds again and
# waits for ever on the lock its own thread holds. Seen in the soak's first texture upload. Our
# code is built with -fno-omit-frame-pointer, so its stacks stay whole.
export ASAN_OPTIONS="fast_unwind_on_malloc=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$here/sanitizers/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
