#include "emulator/misaligned_call.h"

#if HOST_TARGET_IS_WIN32
// cdecl: fn at [ebp+8], args at [ebp+12], count at [ebp+16].
asm(R"(
    .text
    .globl _emu_call_misaligned
_emu_call_misaligned:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx
    leal 16(,%ecx,4), %eax
    subl %eax, %esp
    andl $-16, %esp
    addl $4, %esp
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
