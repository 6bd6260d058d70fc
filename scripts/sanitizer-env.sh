# Sourced by the sanitizer runs (scripts/test-sanitizers.sh, and by hand before the soak's
# ASan run): the sanitizers' options for everything started from this shell.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# fast_unwind_on_malloc=1: ASan records a stack at every malloc and free. With the slow
# unwinder (libgcc's _Unwind_Backtrace) a 3D game on llvmpipe hangs: llvmpipe's JIT
# registers each compiled shader's unwind tables while holding libgcc's unwinder lock, the
# registration allocates, and ASan's malloc hook then unwinds and waits on that same lock
# for ever. The frame-pointer unwinder takes no lock; our code is built with
# -fno-omit-frame-pointer so its stacks stay whole.
export ASAN_OPTIONS="fast_unwind_on_malloc=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$here/sanitizers/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
