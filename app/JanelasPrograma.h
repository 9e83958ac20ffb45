#pragma once
// The windows of the whole program, registered by name for the ribbon and the windows that open one
// another; the program and the test that opens every ribbon window register the same set.

namespace qv::app {

// Windows of static libraries register here: nothing else would keep them in the program.
void RegistraJanelasPrograma();

}  // namespace qv::app
