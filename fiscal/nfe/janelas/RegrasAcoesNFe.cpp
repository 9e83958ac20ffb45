#include "fiscal/nfe/janelas/RegrasAcoesNFe.h"

#include "platform/text/Texto.h"

namespace qv::nfe {

namespace {

TRegraAcaoNFe Recusa(std::string m) { return {false, std::move(m)}; }

// The refusals of C, A and D for one action; null where the letter passes.
const char* PorStatus(const std::string& s, const char* c, const char* a, const char* d, const char* g = nullptr) {
  if (s == "C") return c;
  if (s == "A") return a;
  if (s == "D") return d;
  if (s == "G") return g;
  return nullptr;
}

}  // namespace

TRegraAcaoNFe RegraAcaoNFe(TAcaoNFe acao, bool vazia, const std::string& statusLido) {
  const std::string s = qv::text::Maiusculas(std::string(qv::text::Apara(statusLido)));
  const char* r = nullptr;
  switch (acao) {
    case TAcaoNFe::GerarXML:
    case TAcaoNFe::Enviar:
      if (vazia)
        return Recusa(acao == TAcaoNFe::GerarXML ? "Selecione uma nota para continuar!"
                                                 : "Informe uma nota para continuar!");
      r = PorStatus(s, "Esta NF-e está cancelada não é possível gerá-la novamente.",
                    "Esta NF-e está autorizada não é possível gerá-la novamente.",
                    "Esta NF-e está denegada não é possível gerá-la novamente.");
      break;
    case TAcaoNFe::ImprimirDanfe:
      if (vazia) return Recusa("Informe uma nota para continuar!");
      if (s != "A") return Recusa("Impressão só é permitida para NF-e autorizadas.");
      break;
    case TAcaoNFe::SalvarPDF:
    case TAcaoNFe::SalvarXML:
      if (vazia || s != "A") return Recusa({});
      break;
    case TAcaoNFe::EmailUnico:
      if (vazia) return Recusa("Informe uma nota para continuar!");
      if (s != "A") return Recusa("Envio de Email só é permitido para NF-e Autorizadas.");
      break;
    case TAcaoNFe::PrevisaoDanfe:
      if (vazia) return Recusa({});
      // An authorised note previews its authorised DANFE, so it can be seen without saving a file.
      r = PorStatus(s, "Nota já cancelada. Previsão de Danfe não permitida.", nullptr,
                    "Nota já denegada. Previsão de Danfe não permitida.");
      break;
    case TAcaoNFe::Cancelar:
      if (vazia) return Recusa("Informe uma Nota para continuar!");
      r = PorStatus(s, "Esta NF-e está cancelada não é possível cancelar novamente.", nullptr,
                    "Esta NF-e está denegada não é possível cancelar.",
                    "Esta NF-e ainda não está autorizada não é possível cancelar.");
      break;
    case TAcaoNFe::CartaCorrecao:
      if (vazia) return Recusa("Informe uma nota para continuar!");
      r = PorStatus(s, "Esta NF-e está cancelada não é possível gerar carta de correção.", nullptr,
                    "Esta NF-e está denegada não é possível gerar carta de correção.",
                    "Esta NF-e não está autorizada não é possível gerar carta de correção.");
      break;
    case TAcaoNFe::EventosIbsCbs:
      // The events are of the note the authority holds: an authorised one.
      if (vazia) return Recusa("Informe uma nota para continuar!");
      if (s != "A") return Recusa("Os eventos do IBS/CBS são de NF-e autorizadas.");
      break;
    case TAcaoNFe::VerificarStatus:
      if (vazia) return Recusa("Informe uma nota para continuar!");
      break;
  }
  return r ? Recusa(r) : TRegraAcaoNFe{};
}

}  // namespace qv::nfe
