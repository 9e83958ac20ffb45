#pragma once
// Which NF-e the single-note actions of the NF-e window accept: by the list row's status letter
// the message that refuses it, or nothing at all for the actions that stay silent.

#include <string>

namespace qv::nfe {

enum class TAcaoNFe {
  GerarXML,
  ImprimirDanfe,
  SalvarPDF,
  SalvarXML,
  EmailUnico,
  PrevisaoDanfe,
  Cancelar,
  CartaCorrecao,
  EventosIbsCbs,
  Enviar,
  VerificarStatus,
};

struct TRegraAcaoNFe {
  bool aceita = true;
  std::string mensagem;  // empty with aceita false: the action does nothing and says nothing
};

// `vazia`: no NF-e selected. Status compared in upper case; a voided number is status I, whatever its
// purpose (finNFe 5 is a credit note, printed as any authorised note).
TRegraAcaoNFe RegraAcaoNFe(TAcaoNFe acao, bool vazia, const std::string& status);

}  // namespace qv::nfe
