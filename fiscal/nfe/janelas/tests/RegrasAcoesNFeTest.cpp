// The status rules of the NF-e window's single-note actions, as one table: for each action and each
// status letter (G generated, N, A authorised, C cancelled, D denied, I, X annulled) the action runs
// ("ok"), refuses with its text, or does nothing at all ("-"); and what an empty list says.
#include "fiscal/nfe/janelas/RegrasAcoesNFe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qv::nfe {
namespace {

std::string Resultado(TAcaoNFe a, bool vazia, const char* status) {
  const auto r = RegraAcaoNFe(a, vazia, status);
  if (r.aceita) return "ok";
  return r.mensagem.empty() ? "-" : r.mensagem;
}

struct Linha {
  TAcaoNFe acao;
  const char* vazia;
  // G, N, A, C, D, I, X
  std::vector<std::string> porStatus;
};

TEST(RegrasAcoesNFe, EachActionAcceptsOrRefusesEveryStatusAsItsTableSays) {
  const std::string gC = "Esta NF-e está cancelada não é possível gerá-la novamente.";
  const std::string gA = "Esta NF-e está autorizada não é possível gerá-la novamente.";
  const std::string gD = "Esta NF-e está denegada não é possível gerá-la novamente.";
  const std::string imp = "Impressão só é permitida para NF-e autorizadas.";
  const std::string mail = "Envio de Email só é permitido para NF-e Autorizadas.";
  const std::string pC = "Nota já cancelada. Previsão de Danfe não permitida.";
  const std::string pD = "Nota já denegada. Previsão de Danfe não permitida.";
  const std::string cG = "Esta NF-e ainda não está autorizada não é possível cancelar.";
  const std::string cC = "Esta NF-e está cancelada não é possível cancelar novamente.";
  const std::string cD = "Esta NF-e está denegada não é possível cancelar.";
  const std::string eG = "Esta NF-e não está autorizada não é possível gerar carta de correção.";
  const std::string eC = "Esta NF-e está cancelada não é possível gerar carta de correção.";
  const std::string eD = "Esta NF-e está denegada não é possível gerar carta de correção.";
  const std::string ib = "Os eventos do IBS/CBS são de NF-e autorizadas.";
  const std::vector<Linha> tabela = {
      //                                        G     N     A     C     D     I     X
      {TAcaoNFe::GerarXML, "Selecione uma nota para continuar!", {"ok", "ok", gA, gC, gD, "ok", "ok"}},
      {TAcaoNFe::Enviar, "Informe uma nota para continuar!", {"ok", "ok", gA, gC, gD, "ok", "ok"}},
      {TAcaoNFe::ImprimirDanfe, "Informe uma nota para continuar!", {imp, imp, "ok", imp, imp, imp, imp}},
      {TAcaoNFe::SalvarPDF, "-", {"-", "-", "ok", "-", "-", "-", "-"}},
      {TAcaoNFe::SalvarXML, "-", {"-", "-", "ok", "-", "-", "-", "-"}},
      {TAcaoNFe::EmailUnico, "Informe uma nota para continuar!", {mail, mail, "ok", mail, mail, mail, mail}},
      {TAcaoNFe::PrevisaoDanfe, "-", {"ok", "ok", "ok", pC, pD, "ok", "ok"}},
      {TAcaoNFe::Cancelar, "Informe uma Nota para continuar!", {cG, "ok", "ok", cC, cD, "ok", "ok"}},
      {TAcaoNFe::CartaCorrecao, "Informe uma nota para continuar!", {eG, "ok", "ok", eC, eD, "ok", "ok"}},
      {TAcaoNFe::EventosIbsCbs, "Informe uma nota para continuar!", {ib, ib, "ok", ib, ib, ib, ib}},
  };
  const char* letras[] = {"G", "N", "A", "C", "D", "I", "X"};
  for (const auto& l : tabela) {
    SCOPED_TRACE(static_cast<int>(l.acao));
    EXPECT_EQ(Resultado(l.acao, true, ""), l.vazia);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Resultado(l.acao, false, letras[i]), l.porStatus[static_cast<std::size_t>(i)]) << letras[i];
      // Letters are compared in upper case.
      std::string minuscula(1, static_cast<char>(letras[i][0] + 32));
      EXPECT_EQ(Resultado(l.acao, false, minuscula.c_str()), l.porStatus[static_cast<std::size_t>(i)]) << minuscula;
    }
  }
}

}  // namespace
}  // namespace qv::nfe
