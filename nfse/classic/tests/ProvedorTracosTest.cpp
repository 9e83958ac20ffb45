/*
 * Checks the provider trait table from both directions: which providers have a given trait, and
 * which traits a given provider has. The Com helpers scan the provider numbers from 0 up to
 * kQuantidadeProvedores, read each row through Tracos and collect the numbers whose field matches.
 * The first test runs a table of boolean rules through them, and the second does the same for
 * fields that pick one of several forms, then reads a few rows directly. Because whole sets are
 * compared, a provider that gains a trait by accident fails a test just as one that loses it does.
 */
#include "nfse/classic/ProvedorTracos.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace provedor_tracos_test {

using namespace nfse::classic;

// Takes a pointer to member, so one scan serves any boolean trait. Provider numbers are kept as
// plain int, which lets the expected sets be written with the enumerator names and makes the order
// they are written in irrelevant.
std::set<int> Com(bool ProvedorTracos::*campo) {
  std::set<int> r;
  for (int p = 0; p < kQuantidadeProvedores; ++p)
    if (Tracos(TnfseProvedor(p)).*campo) r.insert(p);
  return r;
}
// The same scan for fields with more than two values, matching by equality. V is deduced from both
// the field and the value, so the two must have exactly the same type or the call does not
// compile.
template <class V>
std::set<int> Com(V ProvedorTracos::*campo, V valor) {
  std::set<int> r;
  for (int p = 0; p < kQuantidadeProvedores; ++p)
    if (Tracos(TnfseProvedor(p)).*campo == valor) r.insert(p);
  return r;
}

// Each rule that names providers holds for exactly those providers and for no other.
TEST(ProvedorTracos, CadaRegraValeSoParaOsProvedoresQueElaNomeia) {
  // One row per trait. The name appears only in the failure message; the field pointer and the
  // expected set do the work.
  struct Regra {
    const char* nome;
    bool ProvedorTracos::*campo;
    std::set<int> provedores;
  };
  // A provider added to a trait must be added to its row here too. For example, "itens v1" expects
  // {proSimplISS}; if a second provider had itensServicoV1 set, Com would return two numbers and
  // the row would fail.
  const std::vector<Regra> regras{
      {"aliquota x100 RPS v1", &ProvedorTracos::aliquotaX100RpsV1,
       {proGINFES, proAbaco, proThema, proRJ, proPublica, proBHISS}},
      {"aliquota x100 NFS-e v1", &ProvedorTracos::aliquotaX100NfseV1,
       {proWebISS, proAbaco, proThema, proRJ, proPublica, proBHISS}},
      {"itens v1", &ProvedorTracos::itensServicoV1, {proSimplISS}},
      {"parcelas v1", &ProvedorTracos::parcelasV1, {proBetha}},
      {"municipio de prestacao", &ProvedorTracos::municipioPrestacaoNfseV1, {proISSNet}},
      {"NumeroRps no cabecalho", &ProvedorTracos::numeroRpsNoCabecalhoV1, {proNFSeBrasil}},
      {"item do codigo de tributacao", &ProvedorTracos::itemDoCodigoTributacao, {proMegaSoft}},
      {"recebimento da emissao", &ProvedorTracos::dhRecebimentoDaEmissao, {proVersaTecnologia}},
      {"IncentivoFiscal no cabecalho", &ProvedorTracos::incentivoFiscalNoCabecalho, {proVitoria}},
      {"sem NfseSubstituida", &ProvedorTracos::semNfseSubstituida, {proISSNet}},
      {"cancelamento exige data", &ProvedorTracos::cancelamentoExigeData, {proBetha, proISSIntel}},
      {"Status depois do leitor", &ProvedorTracos::statusAposLeitura, {proABase}},
      {"RetornoConsultaRPS", &ProvedorTracos::grupoRetornoConsultaRPS, {proGoverna}},
      {"Producao na declaracao", &ProvedorTracos::producaoNaDeclaracao, {proCONAM}},
      {"Exigibilidade", &ProvedorTracos::exigibilidadeSemISS, {proABase}},
      {"prestador por CpfCnpj no RPS v2", &ProvedorTracos::prestadorPorCpfCnpjRpsV2, {proDigifred}},
      {"prestador por CpfCnpj na NFS-e v2", &ProvedorTracos::prestadorPorCpfCnpjNfseV2,
       {proDigifred, proGoiania, proFiorilli, proVirtual, ProTecnos, proNEAInformatica}},
      {"ISS retido do ValorIss no RPS v2", &ProvedorTracos::issRetidoDoValorIssRpsV2,
       {proISSe, proFiorilli, proEReceita, proNEAInformatica, proPronimv2, proVersaTecnologia, proSigCorp}},
      {"ISS retido do ValorIss na NFS-e v2", &ProvedorTracos::issRetidoDoValorIssNfseV2,
       {profintelISS, proSaatri, proISSe, proGovDigital, proFiorilli, proVitoria, ProTecnos, proNEAInformatica,
        proPronimv2, proVersaTecnologia, proSmarAPDABRASF, proActconv202, proSH3, proDataSmart, proRLZ,
        proSigCorp}},
      {"ValoresNfse no servico", &ProvedorTracos::valoresNfseNoServico,
       {proWebISSv2, proCoplan, proSystemPro, proTiplanv2, proCenti, proRLZ}},
      {"um item por Servico", &ProvedorTracos::itensPorServico, {proSystemPro}},
      {"sem grupo Rps", &ProvedorTracos::semGrupoRps, {proABase}},
      {"NumeroRps no InfNfse", &ProvedorTracos::numeroRpsNoInfNfse, {proISSJoinville}},
      {"DataEmissao dia/mes/ano", &ProvedorTracos::dataEmissaoRpsDiaMesAnoV2, {proAEG}},
      {"Tipo fixo", &ProvedorTracos::tipoRpsFixo, {proSigCorp}},
      {"IssRetido em grupo proprio", &ProvedorTracos::issRetidoNoGrupoProprio, {proCenti}},
      {"aliquota x100 NFS-e v2", &ProvedorTracos::aliquotaX100NfseV2, {proActconv202}},
      {"retido sem valor: o ISS", &ProvedorTracos::issRetidoSemValorDoIss, {proWebISSv2, proSystemPro, proSafeWeb}},
      {"retido sem valor: calculado", &ProvedorTracos::issRetidoSemValorCalculado, {proGoiania}},
      {"regras de proAdm", &ProvedorTracos::admV2, {proAdm}},
      {"DataEmissaoRps dia/mes/ano", &ProvedorTracos::dataEmissaoRpsDiaMesAno, {proNFSeBrasil}},
      {"DataEmissaoRps do sistema", &ProvedorTracos::dataEmissaoRpsSistema, {proSigCorp}},
      {"DataHoraCancelamento dia/mes/ano", &ProvedorTracos::dataHoraCancelamentoDiaMesAno, {proSigCorp}},
      {"DataEmissao do RPS em varias formas", &ProvedorTracos::dataEmissaoRpsVariavel, {proSigCorp}},
      {"Id da declaracao", &ProvedorTracos::idNaDeclaracao, {proSystemPro}},
      {"RazaoSocial no Prestador", &ProvedorTracos::razaoSocialNoPrestadorNfseV2, {ProTecnos}},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports all the rows that differ, and
  // the name tells them apart.
  for (const Regra& r : regras) EXPECT_EQ(Com(r.campo), r.provedores) << r.nome;
}

// A field holds one form at a time, so the sets expected for different values of the same field
// must not overlap. Moving a provider from one form to another means editing two lines, unless one
// of the forms has no set here.
TEST(ProvedorTracos, FormasEscolhidasPorProvedor) {
  EXPECT_EQ(Com(&ProvedorTracos::itemLista, FormaItemLista::Inteiro), (std::set<int>{proAbaco}));
  EXPECT_EQ(Com(&ProvedorTracos::itemLista, FormaItemLista::QuatroDigitos), (std::set<int>{proRJ, proSisPMJP}));
  EXPECT_EQ(Com(&ProvedorTracos::itemLista, FormaItemLista::PontoSemZero), (std::set<int>{proBHISS, ProTecnos}));
  EXPECT_EQ(Com(&ProvedorTracos::tagLink, TagLink::LinkNota), (std::set<int>{ProTecnos, proSigCorp}));
  // The four dataEmissao sets checked in this test are disjoint; proSigCorp, for instance, belongs
  // under Variavel and so cannot be listed under Data.
  EXPECT_EQ(Com(&ProvedorTracos::dataEmissao, FormaDataEmissao::Data),
            (std::set<int>{proFreire, proSpeedGov, proVitoria, proDBSeller, proFriburgo, proTcheInfov2, proElotech}));
  EXPECT_EQ(Com(&ProvedorTracos::dataEmissao, FormaDataEmissao::Variavel), (std::set<int>{proELv2, proSigCorp}));
  EXPECT_EQ(Com(&ProvedorTracos::limpezaRetorno, LimpezaRetorno::CdataEReais),
            (std::set<int>{proNFSeBrasil, proSigCorp, proMegaSoft}));
  EXPECT_EQ(Com(&ProvedorTracos::dataEmissao, FormaDataEmissao::DiaMesAnoHora),
            (std::set<int>{proNFSeBrasil, proSilTecnologia}));
  EXPECT_EQ(Com(&ProvedorTracos::dataEmissao, FormaDataEmissao::Adm), (std::set<int>{proAdm}));
  EXPECT_EQ(Com(&ProvedorTracos::tagLink, TagLink::LinkVisualizacaoNfse), (std::set<int>{proPublica}));
  EXPECT_EQ(Com(&ProvedorTracos::tagLink, TagLink::UrlNfse), (std::set<int>{proSigep}));
  EXPECT_EQ(Com(&ProvedorTracos::limpezaRetorno, LimpezaRetorno::SemTcTs), (std::set<int>{proGoverna}));
  EXPECT_EQ(Com(&ProvedorTracos::limpezaRetorno, LimpezaRetorno::Https), (std::set<int>{proEgoverneISS}));
  // From here single rows are read, which pins the value for the named provider but does not show
  // that other providers lack it.
  EXPECT_EQ(Tracos(proCenti).leituraIssRetido, LeituraIssRetido::Centi);
  EXPECT_EQ(Tracos(proAdm).leituraIssRetido, LeituraIssRetido::Adm);
  EXPECT_EQ(Tracos(proAdm).competenciaNfseV2, FormaCompetencia::MesPorExtenso);
  EXPECT_EQ(Tracos(proSigCorp).competenciaNfseV2, FormaCompetencia::AnoBarraMes);
  EXPECT_EQ(Tracos(proSigCorp).competenciaRpsV2, FormaCompetencia::DataTexto);
  EXPECT_EQ(Tracos(ProTecnos).competenciaCabecalho, FormaCompetencia::DataHoraTexto);
  EXPECT_EQ(Tracos(proSimplISSv2).competenciaCabecalho, FormaCompetencia::DataTexto);
  // A provider no rule names keeps the general row.
  const ProvedorTracos& geral = Tracos(proGINFES);
  // None of the set checks above covers Ponto, DataHora or Texto, so these three lines are what
  // hold them in place.
  EXPECT_EQ(geral.itemLista, FormaItemLista::Ponto);
  EXPECT_EQ(geral.dataEmissao, FormaDataEmissao::DataHora);
  EXPECT_EQ(geral.competenciaNfseV2, FormaCompetencia::Texto);
  // A number cast straight to the enum must still yield a row that can be read, with loNone as its
  // layout.
  EXPECT_EQ(Tracos(TnfseProvedor(250)).layout, loNone);
}

}  // namespace provedor_tracos_test
