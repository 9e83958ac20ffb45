/*
 * Sets up two banks on top of Bradesco's class by replacing its name, number and digit once the
 * base constructor has run. QI SCD also rewrites the bank's name inside the inherited rejection
 * reasons.
 */
#include "bankslips/bancos/BancoQITechSCD.h"

#include "platform/text/Texto.h"

namespace qv::boleto {

namespace {

// Every `de` in `texto`, compared without regard to case, replaced by `por`.
std::string Troca(std::string texto, std::string_view de, std::string_view por) {
  std::string saida;
  std::size_t i = 0;
  while (i < texto.size()) {
    // The scan resumes after the match, so inserted text is not searched again.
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

TBancoQITechSCD::TBancoQITechSCD(TBancoBoleto& owner) : TBancoBradesco(owner) {
  Nome = "QI SCD";
  Numero = 329;
  Digito = 2;
}

std::string TBancoQITechSCD::GetLocalPagamento() const { return "Pagável preferencialmente na QI SCD"; }

std::string TBancoQITechSCD::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                              std::string_view codigo) const {
  // The longer phrase goes first: otherwise "Bradesco Expresso" would come out as "QI Tech
  // Expresso".
  return Troca(Troca(TBancoBradesco::CodMotivoRejeicaoToDescricao(tipo, codigo), "Bradesco Expresso", "QI Tech"),
               "Bradesco", "QI Tech");
}

TBancoUY3::TBancoUY3(TBancoBoleto& owner) : TBancoBradesco(owner) {
  Nome = "UY3";
  Numero = 457;
  Digito = 2;
}

}  // namespace qv::boleto
