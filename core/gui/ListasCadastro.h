#pragma once
// The look-up lists a window read from the registers follow the registers while the window is open:
// a row written in another window (a route made in Cadastro › Rota while an order is open, a group
// made through a look-up's "Incluir Novo") is in the list when the user comes back to the window or
// opens the list. One watch over the whole program, not a reload written in each window.

#include <string>

class QComboBox;

namespace qv::data {
class DataSet;
}

namespace qv::core::gui {

// Installs, once, the watch: at each window's activation and each list's focus, the lists read from
// a register written since are read again (qv::core::ReleListasVelhas), inside the error guard; the
// look-up editors over them follow their rows, and so do the boxes ListaNaCaixa filled.
void VigiaListasCadastro();

// The rows of `lista` as items of a box bound to no record (`texto` shown, `chave` as the item's
// data), after the items the box already holds (an empty first choice); filled again, the chosen
// item kept, each time the list is read again from its register (the watch installed if it was not).
// A list a window puts together itself follows its register through qv::core::ListaDoCadastro.
// While the list is empty, a click on the box (or F4, Alt+Down) offers to register its first row in the
// register's window (TForm_Pesquisa_v2::RegistraJanelaCadastro) and chooses the row saved.
void ListaNaCaixa(QComboBox* caixa, qv::data::DataSet& lista, std::string texto = "DESCRICAO",
                  std::string chave = "CODIGO");

}  // namespace qv::core::gui
