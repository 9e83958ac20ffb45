#include "bankslips/bancos/BancoQITechSCD.h"

#include "platform/text/Texto.h"

namespace qv::boleto {

namespace {

// Every `de` in `texto`, compared without regard to case, replaced by `por`.
std::string Troca(std::string texto, std::string_view de, std::string_view por) {
  std::string saida;
  std::size_t i = 0;
  while (i < texto.size()) {
    if (texto.size() - i >= de.size() && qv::text::IguaisSemCaixa(std::string_view(texto).substr(i, de.size()), de)) {
      saida += por;
      i += de.size();
    } else {
      saida += texto[i++];
    }
  }
  return saida;
}

}  // namespace

TZIRoBancoQITechSCD::TZIRoBancoQITechSCD(TZIRoBanco& owner) : TZIRoBancoBradesco(owner) {
  Nome = "QI SCD";
  Numero = 329;
  Digito = 2;
}

std::string TZIRoBancoQITechSCD::GetLocalPagamento() const { return "Pagável preferencialmente na QI SCD"; }

std::string TZIRoBancoQITechSCD::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo,
                                                              std::string_view codigo) const {
  return Troca(Troca(TZIRoBancoBradesco::CodMotivoRejeicaoToDescricao(tipo, codigo), "Bradesco Expresso", "QI Tech"),
               "Bradesco", "QI Tech");
}

TZIRoBancoUY3::TZIRoBancoUY3(TZIRoBanco& owner) : TZIRoBancoBradesco(owner) {
  Nome = "UY3";
  Numero = 457;
  Digito = 2;
}

}  // namespace qv::boleto
