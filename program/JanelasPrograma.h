#pragma once
// The windows of the whole program, registered by name for the ribbon and the windows that open one
// another; the program and the test that opens every ribbon window register the same set.

namespace qv::app {

// Windows of static libraries register here: nothing else would keep them in the program.
void RegistraJanelasPrograma();

// What an NF-e's authorisation, cancellation or deletion does beyond the note, in the order the
// program runs it: stock first (registered with the windows), then the receivables, then the order it
// was billed from, then the losses, returns and counts it was built from.
void RegistraEfeitosNFePrograma();

// What the program a user runs sets up before its first window: the record registry refuses a class
// of an upper room reached by name from a lower one (as in every test program), then the windows and
// the NF-e's effects above are registered. A refusal names the class, the file and both floors, so a
// use no test reached is mended where it is written, not let through.
void PreparaPrograma();

}  // namespace qv::app
