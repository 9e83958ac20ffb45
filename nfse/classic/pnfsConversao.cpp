#include "nfse/classic/pnfsConversao.h"

#include "engines/core/DFeTabela.h"
#include "nfse/classic/ProvedorTracos.h"
#include "nfse/common/Naturezas.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <string>

namespace nfse::classic::pnfsConversao {

namespace {

using dfeTabela::Par;

template <class E, std::size_t N>
E DeTexto(bool& ok, std::string_view s, const Par (&tabela)[N]) {
  return static_cast<E>(dfeTabela::DeTexto(ok, s, tabela));
}
template <std::size_t N>
std::string ParaTexto(int t, const Par (&tabela)[N]) {
  return dfeTabela::ParaTexto(t, tabela);
}

constexpr Par kStatusRPS[] = {{"1", srNormal}, {"2", srCancelado}};

#define QV_NFSE_NATUREZA_PAR(n) {#n, no##n},
constexpr Par kNatureza[] = {QV_NFSE_NATUREZAS(QV_NFSE_NATUREZA_PAR)};
#undef QV_NFSE_NATUREZA_PAR

constexpr Par kExigibilidade[] = {{"1", exiExigivel},
                                  {"2", exiNaoIncidencia},
                                  {"3", exiIsencao},
                                  {"4", exiExportacao},
                                  {"5", exiImunidade},
                                  {"6", exiSuspensaDecisaoJudicial},
                                  {"7", exiSuspensaProcessoAdministrativo},
                                  {"8", exiISSFixo}};
constexpr Par kRegime[] = {{"0", retNenhum},
                           {"1", retMicroempresaMunicipal},
                           {"2", retEstimativa},
                           {"3", retSociedadeProfissionais},
                           {"4", retCooperativa},
                           {"5", retMicroempresarioIndividual},
                           {"6", retMicroempresarioEmpresaPP},
                           {"7", retLucroReal},
                           {"8", retLucroPresumido},
                           {"9", retSimplesNacional},
                           {"10", retImune},
                           {"11", retEmpresaIndividualRELI},
                           {"12", retEmpresaPP},
                           {"13", retMicroEmpresario},
                           {"14", retOutros}};
constexpr Par kSimNao[] = {{"1", snSim}, {"2", snNao}};
constexpr Par kSimNaoInFisc[] = {{"N", snNao}, {"S", snSim}};
constexpr Par kTipoRPS[] = {{"1", trRPS}, {"2", trNFConjugada}, {"3", trCupom}, {"0", trNone}};
constexpr Par kSituacaoLote[] = {
    {"1", sLoteNaoRecibo}, {"2", sLoteNaoProcessado}, {"3", sLoteProcessadoErro}, {"4", sLoteProcessadoSucesso}};
constexpr Par kCondicao[] = {{"A_VISTA", cpAVista},
                             {"NA_APRESENTACAO", cpNaApresentacao},
                             {"A_PRAZO", cpAPrazo},
                             {"CARTAO_DEBITO", cpCartaoDebito},
                             {"CARTAO_CREDITO", cpCartaoCredito}};
constexpr Par kCondicaoCodigo[] = {
    {"1", cpAVista}, {"2", cpNaApresentacao}, {"3", cpAPrazo}, {"4", cpCartaoDebito}, {"5", cpCartaoCredito}};

constexpr Par kSituacaoTributaria[] = {{"1", stRetencao}, {"2", stNormal}, {"3", stSubstituicao}};
constexpr Par kSituacaoTributariaAdmEscrita[] = {{"1", stRetencao}, {"0", stNormal}, {"0", stSubstituicao}};
constexpr Par kSituacaoTributariaAdm[] = {{"1", stRetencao}, {"0", stNormal}};
constexpr Par kSituacaoTributariaCenti[] = {{"0", stNormal}, {"1", stRetencao}, {"2", stSubstituicao}};
constexpr Par kResponsavel[] = {{"1", ptTomador}, {"2", rtPrestador}};
constexpr Par kResponsavelLeitura[] = {{"1", ptTomador}, {"2", rtPrestador}, {"", rtPrestador}};
constexpr Par kTipoEmissao[] = {{"N", teNormalNFSe}, {"C", teContigenciaNFSe}};
constexpr Par kEmpreitada[] = {{"1", EgConstrucaoCivil}, {"2", EgOutros}};
constexpr Par kFrete[] = {{"0", tfPrestador}, {"1", tfTomador}};
constexpr Par kCanhoto[] = {{"0", tcNenhum}, {"1", tcCabecalho}, {"2", tcRodape}};
constexpr Par kTributacaoRPS[] = {{"T", ttTribnoMun},         {"F", ttTribforaMun},      {"A", ttTribnoMunIsento},
                                  {"B", ttTribforaMunIsento}, {"M", ttTribnoMunImune},   {"N", ttTribforaMunImune},
                                  {"X", ttTribnoMunSuspensa}, {"V", ttTribforaMunSuspensa}, {"P", ttExpServicos}};
constexpr Par kRegRec[] = {{"", regNenhum},        {"00", regMovimento},  {"02", regCancelado},
                           {"03", regIsento},      {"04", regImune},      {"07", regNaoIncidencia},
                           {"08", regEstimativa},  {"09", regSocLiberal}, {"11", regSimplesNacional},
                           {"12", regMEI}};
constexpr Par kFrmRec[] = {{"", frmNenhum},           {"00", frmNormal},          {"01", frmRetidoNaFonte},
                           {"03", frmSimplesNacional}, {"04", frmFixoAnual},       {"05", frmSemRecolhimento},
                           {"06", frmDevidoOutroMunicipio}, {"07", frmFixoMensal}};
constexpr Par kOperacao[] = {{"A", toSemDeducao},
                             {"B", toComDeducaoMateriais},
                             {"C", toImuneIsenta},
                             {"D", toDevolucaoSimplesRemessa},
                             {"J", toIntermediacao}};
constexpr Par kTributacao[] = {{"C", ttIsentaISS},   {"E", ttNaoIncidencianoMunic}, {"F", ttImune},
                               {"K", ttExigibilidadeSusp}, {"N", ttNaoTributavel}, {"T", ttTributavel},
                               {"G", ttTributavelFixo}, {"H", ttTributavelSN},     {"M", ttMEI}};
constexpr Par kUnidade[] = {{"1", tuHora}, {"2", tuQtde}};

constexpr Par kServico[] = {{"NfseRecepcaoLote", LayNfseRecepcaoLote},
                            {"NfseConsultaLote", LayNfseConsultaLote},
                            {"NfseConsultaNfseRps", LayNfseConsultaNfseRps},
                            {"NfseConsultaSitLoteRps", LayNfseConsultaSitLoteRps},
                            {"NfseConsultaNfse", LayNfseConsultaNfse},
                            {"NfseCancelaNfse", LayNfseCancelaNfse},
                            {"NfseGerar", LayNfseGerar},
                            {"NfseRecepcaoLoteSincrono", LayNfseRecepcaoLoteSincrono},
                            {"NfseSubstituiNfse", LayNfseSubstituiNfse},
                            {"NfseAbrirSessao", LayNfseAbrirSessao},
                            {"NfseFecharSessao", LayNfseFecharSessao}};
constexpr Par kServicoDescricao[] = {{"Enviar Lote", LayNfseRecepcaoLote},
                                     {"Consultar Lote", LayNfseConsultaLote},
                                     {"Consultar NFS-e por RPS", LayNfseConsultaNfseRps},
                                     {"Consultar Situação do Lote", LayNfseConsultaSitLoteRps},
                                     {"Consultar NFS-e", LayNfseConsultaNfse},
                                     {"Cancelar NFS-e", LayNfseCancelaNfse},
                                     {"Gerar", LayNfseGerar},
                                     {"Enviar Lote - Síncrono", LayNfseRecepcaoLoteSincrono},
                                     {"Substituir NFS-e", LayNfseSubstituiNfse},
                                     {"Abrir Sessão", LayNfseAbrirSessao},
                                     {"Fechar Sessão", LayNfseFecharSessao}};
constexpr std::array<TSchemaNFSe, 12> kSchemaDoServico{schNFSe,     schConsNFSe,    schConsNFSe,    schConsNFSe,
                                                       schConsNFSe, schCancNFSe,    schNFSe,        schNFSe,
                                                       schSubNFSe,  schAbrirSessao, schFecharSessao, schErro};
constexpr std::array<std::string_view, 7> kSchemaNome{"Erro",    "NFSe",        "ConsNFSe",    "CancNFSe",
                                                      "SubNFSe", "AbrirSessao", "FecharSessao"};
constexpr Par kVersao[] = {{"1.00", ve100}, {"1.10", ve110}, {"2.00", ve200}};

// The codes of StrToProvedor: the value name less its prefix, but for five names of their own.
std::array<Par, kQuantidadeProvedores> CodigosProvedor() {
  static constexpr std::string_view nomes[] = {
#define QV_NFSE_PROVEDOR_NOME(p) #p,
      QV_NFSE_PROVEDORES_CLASSICOS(QV_NFSE_PROVEDOR_NOME)
#undef QV_NFSE_PROVEDOR_NOME
  };
  std::array<Par, kQuantidadeProvedores> r{};
  for (int i = 0; i < kQuantidadeProvedores; ++i) r[static_cast<std::size_t>(i)] = {nomes[i].substr(3), i};
  r[proGINFES].texto = "Ginfes";
  r[proIssCuritiba].texto = "ISSCuritiba";
  r[proInfiscv11].texto = "Infisc-v11";
  r[proSMARAPD].texto = "Smarapd";
  r[proWebFisco].texto = "WEBFISCO";
  return r;
}
const std::array<Par, kQuantidadeProvedores> kProvedores = CodigosProvedor();

std::string Substituir(std::string s, std::string_view de, std::string_view para) {
  qv::text::TrocaTodos(s, de, para);
  return s;
}

std::string Zeros(std::int64_t n, std::size_t largura) {
  std::string s = std::to_string(n);
  if (s.size() < largura) s.insert(0, largura - s.size(), '0');
  return s.substr(0, largura);
}

}  // namespace

std::string StatusRPSToStr(TnfseStatusRPS t) { return ParaTexto(t, kStatusRPS); }
TnfseStatusRPS StrToStatusRPS(bool& ok, std::string_view s) { return DeTexto<TnfseStatusRPS>(ok, s, kStatusRPS); }
std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao t) { return ParaTexto(t, kNatureza); }
TnfseNaturezaOperacao StrToNaturezaOperacao(bool& ok, std::string_view s) {
  return DeTexto<TnfseNaturezaOperacao>(ok, s, kNatureza);
}
std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) { return ParaTexto(t, kExigibilidade); }
TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) {
  return DeTexto<TnfseExigibilidadeISS>(ok, s, kExigibilidade);
}
std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) { return ParaTexto(t, kRegime); }
TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) {
  return DeTexto<TnfseRegimeEspecialTributacao>(ok, s, kRegime);
}
std::string SimNaoToStr(TnfseSimNao t) { return ParaTexto(t, kSimNao); }
TnfseSimNao StrToSimNao(bool& ok, std::string_view s) { return DeTexto<TnfseSimNao>(ok, s, kSimNao); }
std::string SimNaoInFiscToStr(TnfseSimNao t) { return ParaTexto(t, kSimNaoInFisc); }
TnfseSimNao StrToSimNaoInFisc(bool& ok, std::string_view s) { return DeTexto<TnfseSimNao>(ok, s, kSimNaoInFisc); }
std::string TipoRPSToStr(TnfseTipoRPS t) { return ParaTexto(t, kTipoRPS); }
TnfseTipoRPS StrToTipoRPS(bool& ok, std::string_view s) { return DeTexto<TnfseTipoRPS>(ok, s, kTipoRPS); }
TSituacaoLoteRps StrToSituacaoLoteRPS(bool& ok, std::string_view s) {
  return DeTexto<TSituacaoLoteRps>(ok, s, kSituacaoLote);
}
TnfseProvedor StrToProvedor(bool& ok, std::string_view s) {
  return static_cast<TnfseProvedor>(dfeTabela::DeTexto(ok, s, kProvedores));
}
std::string ProvedorToStr(TnfseProvedor t) { return dfeTabela::ParaTexto(t, kProvedores); }
std::string CondicaoPagamentoToStr(TnfseCondicaoPagamento t) { return ParaTexto(t, kCondicao); }
TnfseCondicaoPagamento StrToCondicaoPagamento(bool& ok, std::string_view s) {
  return DeTexto<TnfseCondicaoPagamento>(ok, s, kCondicao);
}
std::string CondicaoPagamentoToCodigo(TnfseCondicaoPagamento t) { return ParaTexto(t, kCondicaoCodigo); }

std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t, TnfseProvedor provedor) {
  return provedor == proAdm ? ParaTexto(t, kSituacaoTributariaAdmEscrita) : ParaTexto(t, kSituacaoTributaria);
}
TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s, TnfseProvedor provedor) {
  switch (Tracos(provedor).leituraIssRetido) {
    case LeituraIssRetido::Centi: return DeTexto<TnfseSituacaoTributaria>(ok, s, kSituacaoTributariaCenti);
    case LeituraIssRetido::Adm: {
      // proAdm's list starts with "1", yet a text it does not list reads as not withheld.
      const auto r = DeTexto<TnfseSituacaoTributaria>(ok, s, kSituacaoTributariaAdm);
      return ok ? r : stNormal;
    }
    case LeituraIssRetido::Geral: break;
  }
  return DeTexto<TnfseSituacaoTributaria>(ok, s, kSituacaoTributaria);
}
std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) { return ParaTexto(t, kResponsavel); }
TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) {
  return DeTexto<TnfseResponsavelRetencao>(ok, s, kResponsavelLeitura);
}
std::string TipoEmissaoToStr(TnfseTEmissao t) { return ParaTexto(t, kTipoEmissao); }
std::string EmpreitadaGlobalToStr(TnfseTEmpreitadaGlobal t) { return ParaTexto(t, kEmpreitada); }
std::string FreteToStr(TnfseFrete t) { return ParaTexto(t, kFrete); }
std::string CanhotoToStr(TnfseCanhoto t) { return ParaTexto(t, kCanhoto); }
std::string TTributacaoRPSToStr(TnfseTTributacaoRPS t) { return ParaTexto(t, kTributacaoRPS); }
TnfseTTributacaoRPS StrToTTributacaoRPS(bool& ok, std::string_view s) {
  return DeTexto<TnfseTTributacaoRPS>(ok, s, kTributacaoRPS);
}
std::string RegRecToStr(TnfseRegRec t) { return ParaTexto(t, kRegRec); }
std::string FrmRecToStr(TnfseFrmRec t) { return ParaTexto(t, kFrmRec); }
std::string OperacaoToStr(TOperacao t) { return ParaTexto(t, kOperacao); }
TOperacao StrToOperacao(bool& ok, std::string_view s) { return DeTexto<TOperacao>(ok, s, kOperacao); }
std::string TributacaoToStr(TTributacao t) { return ParaTexto(t, kTributacao); }
TTributacao StrToTributacao(bool& ok, std::string_view s) { return DeTexto<TTributacao>(ok, s, kTributacao); }
std::string UnidadeToStr(TUnidade t) { return ParaTexto(t, kUnidade); }
TUnidade StrToUnidade(bool& ok, std::string_view s) { return DeTexto<TUnidade>(ok, s, kUnidade); }

std::string LayOutNFSeToServico(TLayOutNFSe t) { return ParaTexto(t, kServico); }
std::string LayOutNFSeToDescricao(TLayOutNFSe t) { return ParaTexto(t, kServicoDescricao); }
TSchemaNFSe LayOutNFSeToSchemaNFSe(TLayOutNFSe t) {
  return t < kSchemaDoServico.size() ? kSchemaDoServico[t] : schErro;
}
TLayOutNFSe ServicoToLayOutNFSe(bool& ok, std::string_view s) { return DeTexto<TLayOutNFSe>(ok, s, kServico); }
std::string SchemaNFSeToStr(TSchemaNFSe t) { return t < kSchemaNome.size() ? std::string(kSchemaNome[t]) : ""; }
TVersaoNFSe StrToVersaoNFSe(bool& ok, std::string_view s) { return DeTexto<TVersaoNFSe>(ok, s, kVersao); }
double VersaoNFSeToNumero(TVersaoNFSe t) {
  switch (t) {
    case ve100: return 1.0;
    case ve110: return 1.1;
    case ve200: return 2.0;
  }
  return 0;
}

TLayOutXML ProvedorToLayOutXML(TnfseProvedor p) { return p < kQuantidadeProvedores ? Tracos(p).layout : loNone; }
TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor p) { return p < kQuantidadeProvedores ? Tracos(p).versao : ve100; }

std::string DescricaoServicoDoArquivoTab(std::string_view codigo) {
  return DescricaoServicoDoArquivoTab(codigo, (qv::os::InstallRoot::PastaPrograma() / "TabServicos.txt").string());
}

std::string DescricaoServicoDoArquivoTab(std::string_view codigo, const std::string& arquivo) {
  if (codigo.empty() || !std::filesystem::exists(arquivo)) return {};
  const auto lido = qv::text::LeArquivo(arquivo);
  if (!lido) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo);
  std::istringstream linhas{std::string(qv::text::SemBom(*lido))};
  std::string linha;
  while (std::getline(linhas, linha)) {
    const std::size_t p = linha.find(codigo);
    if (p == std::string::npos) continue;
    linha.erase(p, codigo.size());
    // Blanks and control characters both go, as the installation's files end lines either way.
    std::size_t i = 0, f = linha.size();
    while (i < f && static_cast<unsigned char>(linha[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(linha[f - 1]) <= ' ') --f;
    if (f > i) return linha.substr(i, f - i);
  }
  return {};
}

std::string RemoverPrefixoDasTags(std::string_view xml, std::string_view prefixo) {
  std::string r = Substituir(std::string(xml), "<" + std::string(prefixo), "<");
  return Substituir(std::move(r), "</" + std::string(prefixo), "</");
}

std::string RemoverPrefixosDoProvedor(std::string_view xml, TnfseProvedor provedor) {
  static constexpr std::string_view prefixos[] = {"ns1:",  "ns2:",    "ns3:",     "ns4:",      "ns5:",
                                                  "tc:",   "ii:",     "p1:",      "env:",      "nfse:",
                                                  "soap:", "soap12:", "soapenv:", "SOAP-ENV:", "tin:",
                                                  "a:",    "b:",      "s:",       "p:",        "tipos:"};
  std::string r(xml);
  for (std::string_view p : prefixos) r = RemoverPrefixoDasTags(r, p);
  switch (Tracos(provedor).limpezaRetorno) {
    case LimpezaRetorno::CdataEReais:
      r = Substituir(Substituir(Substituir(std::move(r), "<![CDATA[", ""), "]]>", ""), "R$", "");
      break;
    case LimpezaRetorno::SemTcTs:
      r = Substituir(Substituir(std::move(r), "tc", ""), "ts", "");
      break;
    case LimpezaRetorno::Https:
      r = Substituir(std::move(r), "http//", "https://");
      break;
    case LimpezaRetorno::Nenhuma: break;
  }
  return r;
}

std::string RemoverDeclaracoesXmlns(std::string_view xml) {
  static constexpr std::string_view declaracoes[] = {
      " xmlns=\"\"",
      " xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\"",
      " xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd\"",
      " xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\"",
      " xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"",
      " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
      " xmlns=\"FISS-LEX\""};
  std::string r(xml);
  for (std::string_view d : declaracoes) r = Substituir(std::move(r), d, "");
  return r;
}

std::string RemoverAtributoXmlLang(std::string_view xml, TnfseProvedor) {
  return Substituir(std::string(xml), " xml:lang=\"pt-BR\"", "");
}

std::string CompactarEspacosEntreTags(std::string_view xml) {
  std::string atual(xml), proximo;
  while (atual != proximo) {
    if (!proximo.empty()) atual = proximo;
    proximo = Substituir(atual, " <", "<");
    proximo = Substituir(std::move(proximo), "\r<", "<");
    proximo = Substituir(std::move(proximo), "> ", ">");
    proximo = Substituir(std::move(proximo), ">\r", ">");
  }
  return proximo;
}

std::string TipoRetornoCidade(std::string_view xml) {
  return xml.find("<Cidade>") != std::string_view::npos ? "1" : "2";
}

std::string MontarIdArquivoNota(int codigoUF, std::string_view CNPJ, int modelo, dfe::TDateTime data,
                                std::int64_t numero) {
  return Zeros(codigoUF, 2) + dfe::FormatDateTime("yymm", data) + std::string(CNPJ) + Zeros(modelo, 2) +
         Zeros(numero, 15);
}

namespace {

constexpr std::array<std::string_view, 15> kRegimeDescricao{
    "0 - Nenhum",
    "1 - Microempresa municipal",
    "2 - Estimativa",
    "3 - Sociedade de profissionais",
    "4 - Cooperativa",
    "5 - Microempresário Individual (MEI)",
    "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
    "7 - Lucro Real",
    "8 - Lucro Presumido",
    "9 - Simples Nacional",
    "10 - Imune",
    "11 - Empresa Individual de Resp. Limitada (EIRELI)",
    "12 - Empresa de Pequeno Porte (EPP)",
    "13 - Microempresário",
    "14 - Outros/Sem Vínculo"};

}  // namespace

std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t, TnfseProvedor provedor) {
  // The providers whose printed note words these natures their own way.
  if (provedor == proThema && t == no63) return "6.3 - Tributação fora do município sem retenção de ISS";
  if (provedor == proThema && t == no64) return "6.4 - Tributação fora do município com retenção de ISS";
  if (provedor == proPublica && t == no511) return "511 - ISS devido para outro município (Simples Nacional)";
  return std::string(nfse::common::DescricaoDaNatureza(NaturezaOperacaoToStr(t)));
}

std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) {
  return t < kRegimeDescricao.size() ? std::string(kRegimeDescricao[t]) : "";
}

std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) {
  switch (t) {
    case stRetencao: return "1 - Sim";
    case stNormal: return "2 - Não";
    case stSubstituicao: return "3 - Substituição";
  }
  return {};
}

std::string SimNaoDescricao(TnfseSimNao t) {
  switch (t) {
    case snSim: return "Sim";
    case snNao: return "Não";
  }
  return {};
}

}  // namespace nfse::classic::pnfsConversao
