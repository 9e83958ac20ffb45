#pragma once
// Every CNAB layout of every bank the factory builds, for the tests that sweep them: the component prepared with a
// beneficiary each bank's fields hold, a title with every optional record, the layouts' own refusals told apart
// from a title's.

#include <string>
#include <string_view>

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"
#include "platform/data/DateTime.h"

namespace qv::boleto::teste {

// The component of `tipo` with the test beneficiary, as every layout writes its title.
inline void PreparaBanco(TMotorBoleto& boletos, TTipoCobranca tipo) {
  boletos.Banco().SetTipoCobranca(tipo);
  // Banco da Amazônia's agencies have three digits.
  if (tipo == TTipoCobranca::cobBancoDaAmazonia) boletos.Banco().SetTipoCobranca(TTipoCobranca::cobNenhum);
  BeneficiarioTeste(boletos);
  boletos.Banco().SetTipoCobranca(tipo);
  // Banks that compose the nosso número from an agreement and a wallet need both.
  boletos.Cedente().Convenio = "1234567";
  // The code and the agreement as the banks whose fields are narrower hold them: wider, they are refused.
  if (tipo == TTipoCobranca::cobCaixaEconomica) boletos.Cedente().CodigoCedente = "456789";
  if (tipo == TTipoCobranca::cobSicred) boletos.Cedente().CodigoCedente = "45678";
  if (tipo == TTipoCobranca::cobCrediSIS) boletos.Cedente().Convenio = "123456";
  // Banks whose key holds the nosso número and the modality need both.
  boletos.Cedente().Modalidade = "1";
}

// A title of its own per layout (some writers leave the instructions of their layout on it), with every
// optional record.
inline TTitulo& TituloCompleto(TMotorBoleto& boletos, TTipoCobranca tipo) {
  boletos.LimparTitulos();
  TTitulo& t = boletos.CriarTituloNaLista();
  t.SetCarteira("17");
  // Sofisa through Itaú takes wallet 109 alone; through Santander it writes its wallet as one digit.
  if (tipo == TTipoCobranca::cobBancoSofisaItau) t.SetCarteira("109");
  if (tipo == TTipoCobranca::cobBancoSofisaSantander) t.SetCarteira("101");
  // HSBC registers wallet CSB; Bic's remittance has a code for wallet 09 alone.
  if (tipo == TTipoCobranca::cobHSBC) t.SetCarteira("CSB");
  if (tipo == TTipoCobranca::cobBicBanco) t.SetCarteira("09");
  // Caixa's wallets are letters.
  if (tipo == TTipoCobranca::cobCaixaEconomica || tipo == TTipoCobranca::cobCaixaSicob)
    t.SetCarteira(tipo == TTipoCobranca::cobCaixaSicob ? "SR" : "RG");
  t.SetNossoNumero("1");
  t.SetVencimento(qv::data::Date(2025, 3, 10));
  t.Mensagem = {"um", "dois"};
  t.PercentualMulta = 2;
  t.Sacado.SacadoAvalista.NomeAvalista = "Avalista";
  t.CriarNFeNaLista().ChaveNFe = std::string(44, '1');
  return t;
}

// A bank without the layout refuses it, and a bank that registers some wallets only the title's.
inline bool RecusaDoLeiaute(std::string_view erro) {
  return erro == "Não permitido para o layout deste banco." ||
         (erro.starts_with("Carteira ") && erro.find(" não cabe ") == std::string_view::npos) ||
         // BTG Pactual names the layout it refuses.
         erro == "Não permitido para o layout CNAB400 deste banco." ||
         // Banco da Amazônia, Votorantim, Fibra and Cresol SC/RS word their refusals their own way.
         erro == "CNAB 400 não implementado." || erro == "CNAB 240 não implementado." ||
         erro == "Não implementado CNAB240" || erro == "CNAB 240 não implementado para esse Banco!";
}

// `f` over every layout of every bank the factory builds, the component prepared for the bank.
template <class F>
void CadaLeiaute(F f) {
  for (const auto& linha : FabricaBancos()) {
    if (!linha.criar || linha.tipo == TTipoCobranca::cobNenhum) continue;
    TMotorBoleto boletos;
    PreparaBanco(boletos, linha.tipo);
    for (const auto layout : {TLayoutRemessa::c400, TLayoutRemessa::c240}) f(boletos, linha, layout);
  }
}

// The remittance of the component's titles in `layout`, its lines one per text line; or, empty, the
// component's refusal in `erro`.
inline std::string Remessa(TMotorBoleto& boletos, TLayoutRemessa layout, std::string& erro) {
  boletos.LayoutRemessa = layout;
  std::string arquivo;
  try {
    for (const std::string& r : boletos.GerarLinhasRemessa(1)) arquivo += r + "\n";
  } catch (const EBoletoException& e) {
    erro = e.what();
    return {};
  }
  return arquivo;
}

}  // namespace qv::boleto::teste
