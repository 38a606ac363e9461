plughost LIBRARY info on the shipped DLLs: the version from the project,
the flags, the one export and the imports.

  $ plughost "$GELVO_SHIPPED" info | sed "s/[0-9a-f]\{64\}/SHA256/; s/$VERSION/VERSION/; s/[0-9][0-9]* bytes/N bytes/"
  */GelvoPlugIn_001.dll (glob)
    version  VERSION.0, DNA-sequence methods plug-in
    size     N bytes
    sha256   SHA256
    format   i386, PE32, minimum Windows 4.0 (subsystem 4.0)
    flags    0x0540 DYNAMIC_BASE NX_COMPAT NO_SEH
    exports  REALPluginMain
    imports  msvcrt.dll: free malloc
  $ plughost "$VYR_SHIPPED" info | sed "s/[0-9a-f]\{64\}/SHA256/; s/$VERSION/VERSION/; s/[0-9][0-9]* bytes/N bytes/"
  */VyrGraphicsPlugIn_001.dll (glob)
    version  VERSION.0, Graphics methods plug-in
    size     N bytes
    sha256   SHA256
    format   i386, PE32, minimum Windows 4.0 (subsystem 4.0)
    flags    0x0540 DYNAMIC_BASE NX_COMPAT NO_SEH
    exports  REALPluginMain
    imports  USER32.dll: GetActiveWindow GetMenu GetParent InvertRect SendMessageA

A file that is no PE file is refused in one line.

  $ plughost "$SOURCE/CMakeLists.txt" info
  plughost: [*/CMakeLists.txt]: not a PE file: it is not a shared library or DLL (glob)
  [2]
