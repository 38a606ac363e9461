The scripts end only the Wine server of a prefix of their own: the tests'
fixture stops the one of its build tree. A fixture of another build tree
stopping leaves a call that waits on its input running on this one.

  $ mkfifo input
  $ (plughost "$GELVO" call DNASequenceFilter - <input >called.txt 2>&1; echo "status $?" >>called.txt) &
  $ mkdir -p other/build && bash "$SOURCE/cmake/wine_fixture.sh" stop "$PWD/other/build/wine-fixture"
  $ echo "GAT TACA" >input; wait; cat called.txt
  GATTACA
  status 0
