#include "emulator/misaligned_call.h"

#if HOST_TARGET_IS_WIN32
// cdecl: fn at [ebp+8], args at [ebp+12], count at [ebp+16], offset at
// [ebp+20]. The arguments are copied to a block whose start (the stack
// pointer before the call pushes the return address) is `offset` past a
// 16-byte boundary.
asm(R"(
    .text
    .globl _emu_call_misaligned_at
_emu_call_misaligned_at:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx
    leal 32(,%ecx,4), %eax
    subl %eax, %esp
    andl $-16, %esp
    movl 20(%ebp), %eax
    andl $15, %eax
    addl %eax, %esp
    movl %esp, %edi
    movl 12(%ebp), %esi
    cld
    rep movsl
    movl 8(%ebp), %eax
    call *%eax
    leal -8(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");
#endif
