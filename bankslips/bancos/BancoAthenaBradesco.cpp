#include "bankslips/bancos/BancoAthenaBradesco.h"

#include "bankslips/Campos.h"
#include "bankslips/Titulo.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

TZIRoBancoAthenaBradesco::TZIRoBancoAthenaBradesco(TZIRoBanco& owner) : TZIRoBancoBradesco(owner) {
  NumeroHeader400 = "000";
  NomeHeader400 = "ATHENABANCO";
}

void TZIRoBancoAthenaBradesco::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  // Bradesco's detail up to column 400, without wallet, agency and account at 21-37; its first 37 columns are
  // digits, so they are as many bytes.
  std::string linha = qv::data::utf8::Truncate(MontarRegistroTransacao400(titulo, aRemessa), 400);
  linha.replace(20, 17, std::string(17, '0'));
  const std::string chave = titulo.ListaDadosNFe.empty() ? std::string() : titulo.ListaDadosNFe.front().ChaveNFe;
  linha += ZerosAEsquerda(chave, 44).substr(0, 44);
  aRemessa.push_back(qv::text::Maiusculas(linha));
}

}  // namespace qv::boleto
