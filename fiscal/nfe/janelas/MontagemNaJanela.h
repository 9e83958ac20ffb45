#pragma once
// The window's side of building a new NF-e from another document: the answers a builder gets on a
// screen (its questions as dialogs, its wait as the wait screen, the note being typed on an open NF-e
// window offered to the user before it is lost), and a new NF-e window holding a built note for the
// user's review. The builder itself (fiscal/nfe/modelo/ConstrutorNFe.h) opens no window.

#include <memory>

#include "fiscal/nfe/modelo/ConstrutorNFe.h"

class QWidget;

namespace qv::data {
class DataSet;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

// The answers on a screen; RegistraJanelasNFe installs them as the builders' default.
TRespostasMontagem& RespostasDaJanela();

// A new NF-e window whose model is the built note itself, for the user's review
// (TForm_Cadastro_NFe::AbreNaMontagem); null when no window could be opened, the user kept the note
// being typed in the open one (the built note is then dropped) or gave up numbering.
TForm_Cadastro_NFe* AbreNaJanelaNFe(std::unique_ptr<TNFeEmMontagem> nota);

}  // namespace qv::nfe
