/*
 * Runs the exchange with a municipal web service for a provider whose layout supplies the building
 * and reading steps. A service call that sends clears the old answer, checks credentials, builds,
 * signs, validates against the schema, sends and hands the reply to the reader, and a step that
 * records an error ends it. The steps share the component's answer object and the settings filled
 * by DefinirPadroes, which has to run before them. Around this sit the default code tables, the
 * helpers that assemble batches of RPS, the saving of files and a text dump of the settings.
 */
#include "nfse/provider/core/NFSeXProviderBase.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/MemIniFile.h"
#include "nfse/common/Naturezas.h"
#include "nfse/common/Redacao.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "platform/text/Arquivo.h"
#include "platform/text/FormaXml.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <utility>

namespace nfse::provider {

namespace {

// Views over string literals, so a text handed out by the look-up stays valid for the life of the
// program.
struct TErroMotor {
  std::string_view Codigo;
  std::string_view Texto;
};

// Some texts are halves: X003 and X005 stop after an open parenthesis, X800, X801 and X999 after a
// colon, because AdicionarErro appends the detail. X003 with a limit of 50 and 60 notes reads
// "Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 60". Rewording one
// of these means rewording what its callers append.
constexpr TErroMotor kErros[] = {
    {"X001", "Serviço não implementado pelo Provedor."},
    {"X002", "Nenhum RPS adicionado ao componente."},
    {"X003", "Conjunto de RPS transmitidos (máximo de "},
    {"X004", "Nenhum Evento adicionado ao componente"},
    {"X005", "Conjunto de RPS transmitidos (mínimo de "},
    {"X101", "Número do Protocolo não informado."},
    {"X102", "Número do RPS não informado."},
    {"X103", "Série do Rps não informada."},
    {"X104", "Tipo do Rps não informado."},
    {"X105", "Número Inicial da NFSe não informado."},
    {"X106", "Número Final da NFSe não informado."},
    {"X107", "Pedido de Cancelamento não informado."},
    {"X108", "Número da NFSe não informado."},
    {"X109", "Código de Cancelamento não informado."},
    {"X110", "Motivo do Cancelamento não informado."},
    {"X111", "Número do Lote não informado."},
    {"X112", "Série da NFSe não informada."},
    {"X113", "Valor da NFSe não informado."},
    {"X115", "Data Inicial não informada."},
    {"X116", "Data Final não informada."},
    {"X117", "Código de Verificação/Validação não informado."},
    {"X118", "Chave da NFSe não informada."},
    {"X119", "Emitente.WSUser não informado."},
    {"X120", "Emitente.WSSenha não informada."},
    {"X121", "Cadastro Econômico não informado."},
    {"X122", "Data Emissão da NFSe não informada."},
    {"X123", "Código do Serviço não informado."},
    {"X124", "Emitente.WSChaveAcesso não informada."},
    {"X125", "Emitente.WSChaveAutoriz não informada."},
    {"X126", "Chave da DPS não informada."},
    {"X127", "CNPJ do Tomador não informado."},
    {"X128", "NSU não informado."},
    {"X129", "Emitente.InscMun não informada."},
    {"X130", "Emitente.CNPJ não informado."},
    {"X131", "Data de Competência não informada."},
    {"X132", "Página de retorno da consulta não informada."},
    {"X133", "Geral.CNPJPrefeitura não informado."},
    {"X134", "Número da NFSe ou RPS não informado."},
    {"X135", "Emitente.WSFraseSecr não informada."},
    {"X201", "WebService retornou um XML vazio."},
    {"X202", "Lista de NFSe não encontrada! (ListaNfse)"},
    {"X203", "Não foi retornado nenhuma NFSe."},
    {"X204", "Confirmação do Cancelamento não encontrada."},
    {"X205", "Retorno da Substituição não encontrado."},
    {"X206", "Nfse Substituída não encontrada."},
    {"X207", "Nfse Substituidora não encontrada."},
    {"X208", "Não foi retornado nenhum Rps."},
    {"X209", "Retorno do Cancelamento não encontrado."},
    {"X210", "Nfse do Cancelamento não encontrada."},
    {"X211", "Não foi retornado nenhum Evento."},
    {"X212", "Não foi retornado nenhum JSON."},
    {"X213", "Não foi retornado nenhum Token."},
    {"X800", "Erro de Validação: "},
    {"X801", "Erro ao Assinar: "},
    {"X999", "Erro de Conexão: "},
};

using TC = TNFSeXProvider::TTabelas;

// Wraps an array as a table without copying it: the span points at the array itself, so the
// argument must have static storage, as the constants below and the static inside Natureza do.
template <class E, std::size_t N>
TTabelaCodigos<E> T(const std::array<TCodigo<E>, N>& a) {
  return TTabelaCodigos<E>{std::span<const TCodigo<E>>(a.data(), a.size())};
}

// The code tables pair an enumeration value with the text written for it. A provider starts out
// with them through TabelasAbrasf.
constexpr std::array<TCodigo<TSituacaoLoteRps>, 4> kSitLote{
    {{sLoteNaoRecibo, "1"}, {sLoteNaoProcessado, "2"}, {sLoteProcessadoErro, "3"}, {sLoteProcessadoSucesso, "4"}}};
constexpr std::array<TCodigo<TSituacaoLoteRps>, 4> kSitLoteDescr{{{sLoteNaoRecibo, "Lote Não Recebido"},
                                                                  {sLoteNaoProcessado, "Lote Não Processado"},
                                                                  {sLoteProcessadoErro, "Lote Processado com Erro"},
                                                                  {sLoteProcessadoSucesso, "Lote Processado com Sucesso"}}};
constexpr std::array<TCodigo<TnfseSimNao>, 2> kSimNaoEsc{{{snSim, "1"}, {snNao, "2"}}};
// Differs from the table above by one row: the empty text stands for snNao as well. That value
// therefore occurs twice, with "2" ahead of the empty text, so the order of the rows matters to a
// look-up by value that takes the first match.
constexpr std::array<TCodigo<TnfseSimNao>, 3> kSimNaoLei{{{snSim, "1"}, {snNao, "2"}, {snNao, ""}}};
// The empty text stands for retNenhum, so a note without a regime has a code here, whereas
// kRegimeDescr has no row for that value.
constexpr std::array<TCodigo<TnfseRegimeEspecialTributacao>, 15> kRegime{
    {{retNenhum, ""}, {retMicroempresaMunicipal, "1"}, {retEstimativa, "2"}, {retSociedadeProfissionais, "3"},
     {retCooperativa, "4"}, {retMicroempresarioIndividual, "5"}, {retMicroempresarioEmpresaPP, "6"},
     {retLucroReal, "7"}, {retLucroPresumido, "8"}, {retSimplesNacional, "9"}, {retImune, "10"},
     {retEmpresaIndividualRELI, "11"}, {retEmpresaPP, "12"}, {retMicroEmpresario, "13"}, {retOutros, "14"}}};
constexpr std::array<TCodigo<TnfseSituacaoTributaria>, 4> kSitTrib{
    {{stRetencao, "1"}, {stNormal, "2"}, {stSubstituicao, "3"}, {stNenhum, ""}}};
// rtPrestador and rtNenhum share the empty text. Once written, the code no longer tells the two
// apart, and the order of the rows can decide which of them a look-up by text finds.
constexpr std::array<TCodigo<TnfseResponsavelRetencao>, 4> kResp{
    {{rtTomador, "1"}, {rtPrestador, ""}, {rtIntermediario, "2"}, {rtNenhum, ""}}};
constexpr std::array<TCodigo<TTipoPessoa>, 5> kTipoPessoa{{{tpPFNaoIdentificada, "1"},
                                                           {tpPF, "2"},
                                                           {tpPJdoMunicipio, "3"},
                                                           {tpPJforaMunicipio, "4"},
                                                           {tpPJforaPais, "5"}}};
constexpr std::array<TCodigo<TnfseExigibilidadeISS>, 8> kExig{
    {{exiExigivel, "1"}, {exiNaoIncidencia, "2"}, {exiIsencao, "3"}, {exiExportacao, "4"}, {exiImunidade, "5"},
     {exiSuspensaDecisaoJudicial, "6"}, {exiSuspensaProcessoAdministrativo, "7"}, {exiISSFixo, "8"}}};
constexpr std::array<TCodigo<TTipoRPS>, 4> kTipoRps{{{trRPS, "1"}, {trNFConjugada, "2"}, {trCupom, "3"}, {trNone, "0"}}};
constexpr std::array<TCodigo<TSituacaoTrib>, 5> kSituacaoTrib{{{tsTributadaNoPrestador, "tp"},
                                                               {tsTibutadaNoTomador, "tt"},
                                                               {tsIsenta, "is"},
                                                               {tsImune, "im"},
                                                               {tsNaoTributada, "nt"}}};
constexpr std::array<TCodigo<TTributacao>, 9> kTributacao{
    {{ttIsentaISS, "C"}, {ttNaoIncidencianoMunic, "E"}, {ttImune, "F"}, {ttExigibilidadeSusp, "K"},
     {ttNaoTributavel, "N"}, {ttTributavel, "T"}, {ttTributavelFixo, "G"}, {ttTributavelSN, "H"}, {ttMEI, "M"}}};
constexpr std::array<TCodigo<TTipoDeducao>, 7> kTipoDeducao{
    {{tdNenhum, "1"}, {tdMateriais, "2"}, {tdPercentual, "3"}, {tdValor, "4"}, {tdPercMateriais, "5"},
     {tdVeiculacao, "6"}, {tdIntermediacao, "7"}}};
constexpr std::array<TCodigo<TTipoTributacaoRPS>, 9> kTipoTribRps{
    {{ttTribnoMun, "T"}, {ttTribforaMun, "F"}, {ttTribnoMunIsento, "A"}, {ttTribforaMunIsento, "B"},
     {ttTribnoMunImune, "M"}, {ttTribforaMunImune, "N"}, {ttTribnoMunSuspensa, "X"}, {ttTribforaMunSuspensa, "V"},
     {ttExpServicos, "P"}}};
constexpr std::array<TCodigo<TnfseCondicaoPagamento>, 5> kCondPag{{{cpAVista, "1"},
                                                                   {cpNaApresentacao, "2"},
                                                                   {cpAPrazo, "3"},
                                                                   {cpCartaoDebito, "4"},
                                                                   {cpCartaoCredito, "5"}}};
constexpr std::array<TCodigo<TStatusRPS>, 2> kStatusRps{{{srNormal, "1"}, {srCancelado, "2"}}};

// The description tables repeat a code in front of the words, for print. stNenhum and rtNenhum
// have no row in theirs.
constexpr std::array<TCodigo<TnfseSituacaoTributaria>, 3> kSitTribDescr{
    {{stRetencao, "1 - Sim"}, {stNormal, "2 - Nao"}, {stSubstituicao, "3 - Substituicao"}}};
constexpr std::array<TCodigo<TnfseResponsavelRetencao>, 3> kRespDescr{
    {{rtTomador, "1 - Tomador"}, {rtPrestador, "3 - Prestador"}, {rtIntermediario, "2 - Intermediário"}}};
constexpr std::array<TCodigo<TnfseRegimeEspecialTributacao>, 14> kRegimeDescr{
    {{retMicroempresaMunicipal, "1 - Microempresa municipal"},
     {retEstimativa, "2 - Estimativa"},
     {retSociedadeProfissionais, "3 - Sociedade de profissionais"},
     {retCooperativa, "4 - Cooperativa"},
     {retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
     {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
     {retLucroReal, "7 - Lucro Real"},
     {retLucroPresumido, "8 - Lucro Presumido"},
     {retSimplesNacional, "9 - Simples Nacional"},
     {retImune, "10 - Imune"},
     {retEmpresaIndividualRELI, "11 - Empresa Individual de Resp. Limitada (EIRELI)"},
     {retEmpresaPP, "12 - Empresa de Pequeno Porte (EPP)"},
     {retMicroEmpresario, "13 - Microempresário"},
     {retOutros, "14 - Outros/Sem Vínculo"}}};
constexpr std::array<TCodigo<TnfseExigibilidadeISS>, 8> kExigDescr{
    {{exiExigivel, "1 - Exigível"},
     {exiNaoIncidencia, "2 - Não Incidência"},
     {exiIsencao, "3 - Isenção"},
     {exiExportacao, "4 - Exportação"},
     {exiImunidade, "5 - Imunidade"},
     {exiSuspensaDecisaoJudicial, "6 - Suspensa Decisão Judicial"},
     {exiSuspensaProcessoAdministrativo, "7 - Suspensa Processo Administrativo"},
     {exiISSFixo, "8 - ISS Fixo"}}};
constexpr std::array<TCodigo<TTributacao>, 9> kTributacaoDescr{
    {{ttIsentaISS, "C - Isenta de ISS"},
     {ttNaoIncidencianoMunic, "E - Não Incidência no Município"},
     {ttImune, "F - Imune"},
     {ttExigibilidadeSusp, "K - Exigibilidade Susp.Dec.J/Proc.A"},
     {ttNaoTributavel, "N - Não Tributável"},
     {ttTributavel, "T - Tributável"},
     {ttTributavelFixo, "G - Tributável Fixo"},
     {ttTributavelSN, "H - Tributável S.N."},
     {ttMEI, "M - Micro Empreendedor Individual(MEI)"}}};
// The printed descriptions of the natures, the table both engines share, under this engine's values.
const std::array<TCodigo<TnfseNaturezaOperacao>, nfse::common::kDescricoesNatureza.size()>& Natureza() {
  // Built on first use, since the value in a row comes from a run-time conversion of the shared
  // table's code and not from a constant. Being static, the array keeps its address for the whole
  // run, which the span made by T relies on.
  static const auto a = [] {
    std::array<TCodigo<TnfseNaturezaOperacao>, nfse::common::kDescricoesNatureza.size()> r{};
    for (std::size_t i = 0; i < r.size(); ++i) {
      bool ok = false;
      const auto& d = nfse::common::kDescricoesNatureza[i];
      r[i] = {NFSeXConversao::StrToNaturezaOperacao(ok, d.codigo), d.texto};
    }
    return r;
  }();
  return a;
}

// Trims a folder path and makes sure it ends with a slash: "a/b" gives "a/b/", and "a/b/" stays.
// An empty path stays empty, because a lone slash would turn a relative file name into one at the
// root of the disk.
std::string ComBarra(std::string_view s) {
  std::string r(qv::text::Apara(s));
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

// The schema name and the message element of each method; nullptr members name the defaults.
struct TPorMetodo {
  // Pointers to members and not values: the pairing is fixed while the settings objects belong to
  // a provider, so the caller applies the pointers to its own FConfigSchemas and FConfigMsgDados.
  std::string TConfigSchemas::*Schema;
  TDocElement TConfigMsgDados::*Mensagem;
};

// tmTeste, tmGerarLote and tmTodos have no case and fall to the default, with the Teste schema and
// no message element. A method added to TMetodo without a case here would quietly be validated
// against that same schema.
TPorMetodo PorMetodo(TMetodo m) {
  switch (m) {
    case tmRecepcionar: return {&TConfigSchemas::Recepcionar, &TConfigMsgDados::LoteRps};
    case tmConsultarSituacao: return {&TConfigSchemas::ConsultarSituacao, &TConfigMsgDados::ConsultarSituacao};
    case tmConsultarLote: return {&TConfigSchemas::ConsultarLote, &TConfigMsgDados::ConsultarLote};
    case tmConsultarNFSePorRps: return {&TConfigSchemas::ConsultarNFSeRps, &TConfigMsgDados::ConsultarNFSeRps};
    case tmConsultarNFSe: return {&TConfigSchemas::ConsultarNFSe, &TConfigMsgDados::ConsultarNFSe};
    case tmConsultarNFSePorFaixa:
      return {&TConfigSchemas::ConsultarNFSePorFaixa, &TConfigMsgDados::ConsultarNFSePorFaixa};
    case tmConsultarNFSeServicoPrestado:
      return {&TConfigSchemas::ConsultarNFSeServicoPrestado, &TConfigMsgDados::ConsultarNFSeServicoPrestado};
    case tmConsultarNFSeServicoTomado:
      return {&TConfigSchemas::ConsultarNFSeServicoTomado, &TConfigMsgDados::ConsultarNFSeServicoTomado};
    case tmCancelarNFSe: return {&TConfigSchemas::CancelarNFSe, &TConfigMsgDados::CancelarNFSe};
    case tmGerar: return {&TConfigSchemas::GerarNFSe, &TConfigMsgDados::GerarNFSe};
    case tmRecepcionarSincrono: return {&TConfigSchemas::RecepcionarSincrono, &TConfigMsgDados::LoteRpsSincrono};
    case tmSubstituirNFSe: return {&TConfigSchemas::SubstituirNFSe, &TConfigMsgDados::SubstituirNFSe};
    case tmAbrirSessao: return {&TConfigSchemas::AbrirSessao, &TConfigMsgDados::AbrirSessao};
    case tmFecharSessao: return {&TConfigSchemas::FecharSessao, &TConfigMsgDados::FecharSessao};
    case tmGerarToken: return {&TConfigSchemas::GerarToken, &TConfigMsgDados::GerarToken};
    case tmEnviarEvento: return {&TConfigSchemas::EnviarEvento, &TConfigMsgDados::EnviarEvento};
    case tmConsultarEvento: return {&TConfigSchemas::ConsultarEvento, &TConfigMsgDados::ConsultarEvento};
    case tmConsultarDFe: return {&TConfigSchemas::ConsultarDFe, &TConfigMsgDados::ConsultarDFe};
    case tmConsultarParam: return {&TConfigSchemas::ConsultarParam, &TConfigMsgDados::ConsultarParam};
    case tmConsultarSeqRps: return {&TConfigSchemas::ConsultarSeqRps, &TConfigMsgDados::ConsultarSeqRps};
    case tmConsultarLinkNFSe: return {&TConfigSchemas::ConsultarLinkNFSe, &TConfigMsgDados::ConsultarLinkNFSe};
    case tmConsultarNFSePorChave:
      return {&TConfigSchemas::ConsultarNFSePorChave, &TConfigMsgDados::ConsultarNFSePorChave};
    default: return {&TConfigSchemas::Teste, nullptr};
  }
}

// Whatever way a pipeline leaves: the status goes back to idle and Sucesso never stands beside an error.
class FimDeServico {
 public:
  // Holds references, so it has to leave scope before the component and the answer it watches. It
  // is created as the first step of a pipeline, to cover the early returns and exceptions that
  // follow.
  FimDeServico(TMotorNFSeX& c, TNFSeWebserviceResponse& r) : comp_(c), resp_(r) {}
  ~FimDeServico() {
    // The flag is settled before SetStatus, whose OnStatusChange handler may already read the
    // answer. Sucesso true with one error becomes false; false stays false even without an error.
    resp_.Sucesso = resp_.Sucesso && resp_.Erros.Count() == 0;
    comp_.SetStatus(stNFSeIdle);
  }
  // A copy would set the status to idle a second time, possibly while a pipeline is still running.
  FimDeServico(const FimDeServico&) = delete;
  FimDeServico& operator=(const FimDeServico&) = delete;

 private:
  TMotorNFSeX& comp_;
  TNFSeWebserviceResponse& resp_;
};

// Pads a number to 15 digits so that the query prefixes have one width: "123" gives
// 000000000000123. An empty text, one with other characters or one LeDigitos cannot read counts as
// 0 and gives fifteen zeros, so a missing bound still takes its place in the prefix. A longer
// number is kept whole; the 19 digits a long long can have fit in the buffer.
std::string Numero15(const std::string& s) {
  long long v = 0;
  if (!s.empty() && qv::text::TodosDigitos(s)) v = qv::text::LeDigitos<long long>(s).value_or(0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%015lld", v);
  return buf;
}

}  // namespace

// A linear search in which the first match wins. An unknown code gives an empty text, so an error
// recorded under it shows its detail alone.
std::string_view DescricaoErroNFSe(std::string_view codigo) {
  for (const auto& e : kErros)
    if (e.Codigo == codigo) return e.Texto;
  return {};
}

// One set of tables for the whole program, built on the first call and then shared by the
// providers that start from it.
const TNFSeXProvider::TTabelas& TNFSeXProvider::TabelasAbrasf() {
  // The initialiser is positional, so this order has to follow the members of TTabelas. Pairs such
  // as kSitLote and kSitLoteDescr, or kSimNaoEsc and kSimNaoLei, have the same type: swapping them
  // would compile and quietly exchange their roles.
  static const TTabelas t{T(kSitLote),      T(kSitLoteDescr),  T(kSimNaoEsc),   T(kSimNaoLei),    T(kRegime),
                          T(kSitTrib),      T(kResp),          T(kTipoPessoa),  T(kExig),         T(kTipoRps),
                          T(kSituacaoTrib), T(kTributacao),    T(kTipoDeducao), T(kTipoTribRps),  T(kCondPag),
                          T(kStatusRps),    T(kSitTribDescr),  T(kRespDescr),   T(kRegimeDescr),  T(kExigDescr),
                          T(kTributacaoDescr), T(Natureza())};
  return t;
}

// Keeps a bare pointer to the component, which is not destroyed here and must outlive the
// provider.
TNFSeXProvider::TNFSeXProvider(dfe::TMotorDFe* AOwner) : FAOwner(AOwner), FTabelas(TabelasAbrasf()) {
  // This dynamic_cast is what entitles Componente and SegredosObtidos to use static_cast later.
  // With an owner of another type those casts would be undefined behaviour, so the constructor
  // refuses it, and a null owner too.
  if (!FAOwner || !dynamic_cast<TMotorNFSeX*>(FAOwner))
    throw dfe::EDFeException("Componente MotorNFSeX não informado");
}

TNFSeXProvider::~TNFSeXProvider() = default;

TMotorNFSeX& TNFSeXProvider::Componente() { return static_cast<TMotorNFSeX&>(*FAOwner); }
TConfiguracoesNFSe& TNFSeXProvider::Configuracoes() { return Componente().Configuracoes(); }

namespace {
// Tokens are filed under the issuer's CNPJ, its municipal registration and the city code, so a
// token got for one issuer or city is not handed out for another. The CNPJ is cut to its digits,
// which makes a formatted and a bare number find the same token; the registration is used as
// written.
std::string ChaveDoToken(TConfiguracoesNFSe& conf) {
  const auto& g = conf.Geral();
  return TTokensObtidos::Chave(qv::text::SoDigitos(g.Emitente.CNPJ), g.Emitente.InscMun, g.CodigoMunicipio());
}
}  // namespace

// The key is worked out anew on each call, so a change of issuer or city takes effect at once.
// Callers read an empty result as no token held.
std::string TNFSeXProvider::TokenAtual() {
  return Componente().TokensObtidos().Token(ChaveDoToken(Configuracoes()));
}

// The token goes to the component's store and not into the provider, so it remains there when the
// provider is replaced.
void TNFSeXProvider::GuardarTokenObtido(const std::string& Token) {
  Componente().TokensObtidos().Guardar(ChaveDoToken(Configuracoes()), Token);
}

std::vector<std::string> TNFSeXProvider::SegredosObtidos() const {
  // Takes the whole store and not just the token under the present key, so a token filed under an
  // earlier issuer is hidden as well.
  return static_cast<const TMotorNFSeX&>(*FAOwner).TokensObtidos().Todos();
}

// A failed answer leaves the store as it was, so a refused renewal does not overwrite an earlier
// token.
void TNFSeXProvider::GuardarTokenObtido(const TNFSeGerarTokenResponse& Response) {
  if (Response.Sucesso) GuardarTokenObtido(Response.Token);
}

// The token obtained at run time wins over the configured authorisation key, which serves as the
// fallback.
std::string TNFSeXProvider::TokenAtualOuConfigurado() {
  std::string t = TokenAtual();
  return t.empty() ? Configuracoes().Geral().Emitente.WSChaveAutoriz : t;
}

// Configured and obtained secrets in one list, used to hide them in the saved copy of an RPS and
// in the text of a connection error.
std::vector<std::string> TNFSeXProvider::Segredos() {
  const auto& em = Configuracoes().Geral().Emitente;
  std::vector<std::string> r = em.Segredos();
  for (auto& t : SegredosObtidos()) r.push_back(std::move(t));
  return r;
}

// Records at most one error, testing in the order login, access key, secret phrase, issuer's CNPJ,
// municipal registration, authorisation key. What is required comes from the unit's Autenticacao
// settings; a requirement that is off skips its test.
void TNFSeXProvider::VerificarCredenciais(TNFSeWebserviceResponse& Response, bool ObtemToken) {
  const auto& a = FConfigGeral.Autenticacao();
  const auto& e = Configuracoes().Geral().Emitente;
  if (a.RequerLogin) {
    if (e.WSUser.empty() && e.WSSenha.empty()) return AdicionarErro(Response, "X119");
    // A login half set is the unit's to name: some systems take the password alone, others both.
    if (e.WSUser.empty() || e.WSSenha.empty()) return;
  }
  if (a.RequerChaveAcesso && e.WSChaveAcesso.empty()) return AdicionarErro(Response, "X124");
  if (a.RequerFraseSecreta && e.WSFraseSecr.empty()) return AdicionarErro(Response, "X135");
  // Both identification fields are judged by their digits, so a text holding none counts as
  // missing.
  if (a.RequerIdentificacao && qv::text::SoDigitos(e.CNPJ).empty()) return AdicionarErro(Response, "X130");
  if (a.RequerIdentificacao && qv::text::SoDigitos(e.InscMun).empty()) return AdicionarErro(Response, "X129");
  // The token call is how the authorisation key is obtained: it cannot wait for one.
  if (a.RequerChaveAutorizacao && !ObtemToken && e.WSChaveAutoriz.empty() && TokenAtual().empty())
    AdicionarErro(Response, "X125");
}

// GeraLote and Emite use the same answer type but separate objects, so generating a batch does not
// overwrite the answer of an emission.
TNFSeEmiteResponse& TNFSeXProvider::GerarResponse() { return Componente().WebService().Gerar; }
#define QV_NFSE_RESPOSTA(S, R) \
  R& TNFSeXProvider::S##Response() { return Componente().WebService().S; }
// Expands to an accessor per service from the service name S and its answer type R: Emite gives
// EmiteResponse, which returns WebService().Emite. The answers belong to the component, so they
// can be read after the call and are reused by the next one, which is why the pipelines clear the
// lists first.
QV_NFSE_GRUPOS(QV_NFSE_RESPOSTA)
#undef QV_NFSE_RESPOSTA

// ---- Defaults and addresses -------------------------------------------------------------------------

void TNFSeXProvider::DefinirPadroes() {
  // The starting point that a layout adjusts. Whole objects are assigned and texts cleared, so
  // adjustments made before this call are lost and have to follow it.
  auto& conf = Configuracoes();
  auto& g = FConfigGeral;
  g.UseCertificateHTTP = true;
  g.UseAuthorizationHeader = false;
  // PrepararEmissao takes this limit for the unit mode and NumMaxRpsEnviar for the other modes.
  g.NumMaxRpsGerar = 1;
  g.NumMaxRpsEnviar = 50;
  g.NumMinRpsEnviar = 1;
  // Leaves the choice open. PrepararEmissao puts this value in place of an automatic request, so a
  // unit that sends has to name a concrete mode here, or MetodoDoModo ends at tmGerar.
  g.ModoEnvio = meAutomatico;
  g.TabServicosExt = false;
  g.Identificador = "Id";
  g.ConsultaSitLote = false;
  g.ConsultaLote = true;
  g.ConsultaNFSe = true;
  g.QuebradeLinha = ";";
  g.CancPreencherMotivo = g.CancPreencherSerieNfse = g.CancPreencherCodVerificacao = false;
  g.DetalharServico = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = tfaXml;
  g.FormatoArqRecibo = g.FormatoArqNota = g.FormatoArqEvento = tfaXml;
  g.ImprimirOptanteSN = true;
  g.Autenticacao() = TNFSeXAutenticacao{};
  g.Autenticacao().RequerCertificado = true;
  g.ServicosDisponibilizados() = TNFSeXServicosDispobilizados{};
  g.Particularidades = TNFSeXParticularidades{};
  g.Provedor = conf.Geral().Provedor;
  g.Versao = conf.Geral().Versao;
  g.xMunicipio = conf.Geral().xMunicipio();
  // Code 1 gives production; other codes count as homologation here.
  g.Ambiente = conf.WebServices().AmbienteCodigo() == 1 ? XmlBase::TTipoAmbiente::taProducao
                                                        : XmlBase::TTipoAmbiente::taHomologacao;
  g.CodIBGE = std::to_string(conf.Geral().CodigoMunicipio());
  g.IniTabServicos = conf.Arquivos().IniTabServicos();

  auto& m = FConfigMsgDados;
  m.Prefixo.clear();
  m.PrefixoTS.clear();
  m.UsarNumLoteConsLote = false;
  // Resets the namespace of the element along with its names, so AplicarNameSpaceMensagens has to
  // be called after the defaults. The arguments are the inner element first, then the document
  // element.
  const auto elemento = [](TDocElement& e, const char* inf, const char* doc) { e = TDocElement{{}, inf, doc}; };
  elemento(m.XmlRps, "InfRps", "Rps");
  elemento(m.LoteRps, "LoteRps", "EnviarLoteRpsEnvio");
  elemento(m.LoteRpsSincrono, "LoteRps", "EnviarLoteRpsSincronoEnvio");
  elemento(m.ConsultarSituacao, "", "ConsultarSituacaoLoteRpsEnvio");
  elemento(m.ConsultarLote, "", "ConsultarLoteRpsEnvio");
  elemento(m.ConsultarNFSeRps, "", "ConsultarNfseRpsEnvio");
  elemento(m.ConsultarNFSe, "", "ConsultarNfseEnvio");
  elemento(m.ConsultarNFSePorChave, "", "");
  elemento(m.ConsultarNFSePorFaixa, "", "ConsultarNfseFaixaEnvio");
  elemento(m.ConsultarNFSeServicoPrestado, "", "ConsultarNfseServicoPrestadoEnvio");
  elemento(m.ConsultarNFSeServicoTomado, "", "ConsultarNfseServicoTomadoEnvio");
  elemento(m.CancelarNFSe, "InfPedidoCancelamento", "Pedido");
  elemento(m.GerarNFSe, "", "GerarNfseEnvio");
  elemento(m.SubstituirNFSe, "SubstituicaoNfse", "SubstituirNfseEnvio");
  // Emptied whole, names and namespace alike: a layout that offers one of these services has to
  // supply its own.
  for (TDocElement* e : {&m.AbrirSessao, &m.FecharSessao, &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento,
                         &m.ConsultarDFe, &m.ConsultarParam, &m.ConsultarSeqRps, &m.ConsultarLinkNFSe})
    *e = TDocElement{};

  auto& a = FConfigAssinar;
  const bool incluir = true;
  // Goes back to the type's own defaults before the values below are set, so that no signing
  // choice of an earlier set-up lingers.
  a = TConfigAssinar{};
  a.IncluirURI = incluir;
  a.AssinaturaAdicional = false;
  a.Assinaturas = conf.Geral().Assinaturas;

  AplicarSchemaUnico("nfse.xsd");
  FConfigWebServices.AtribVerLote.clear();
  // Read last, so that what the municipality's entries set can override the defaults above.
  LerConfigMunicipio();
}

void TNFSeXProvider::LerConfigMunicipio() {
  // The lines of Params are loaded into an in-memory ini and passed on with the city code and the
  // provider's name. The results land straight in FConfigGeral and FConfigWebServices, so nothing
  // is returned.
  auto& conf = Configuracoes();
  TMemIniFile ini;
  ini.SetStrings(conf.WebServices().Params);
  LerDoRegistro(ini, std::to_string(conf.Geral().CodigoMunicipio()), conf.Geral().xProvedor(), conf.Geral().Provedor,
                FConfigGeral, FConfigWebServices);
}

std::string TNFSeXProvider::ObterUrlServico(TMetodo AMetodo) {
  // Code 2 selects the homologation addresses, other codes the production ones.
  const TWebserviceInfo& w = Configuracoes().WebServices().AmbienteCodigo() == 2 ? FConfigWebServices.Homologacao()
                                                                                 : FConfigWebServices.Producao();
  switch (AMetodo) {
    case tmRecepcionar: return w.Recepcionar();
    case tmConsultarSituacao: return w.ConsultarSituacao();
    case tmConsultarLote: return w.ConsultarLote();
    case tmConsultarNFSePorRps: return w.ConsultarNFSeRps();
    case tmConsultarNFSe: return w.ConsultarNFSe();
    case tmConsultarNFSePorFaixa: return w.ConsultarNFSePorFaixa();
    case tmConsultarNFSeServicoPrestado: return w.ConsultarNFSeServicoPrestado();
    case tmConsultarNFSeServicoTomado: return w.ConsultarNFSeServicoTomado();
    case tmCancelarNFSe: return w.CancelarNFSe();
    case tmGerar: return w.GerarNFSe();
    case tmRecepcionarSincrono: return w.RecepcionarSincrono();
    case tmSubstituirNFSe: return w.SubstituirNFSe();
    case tmAbrirSessao: return w.AbrirSessao();
    case tmFecharSessao: return w.FecharSessao();
    case tmTeste: return w.TesteEnvio();
    case tmGerarToken: return w.GerarToken();
    case tmEnviarEvento: return w.EnviarEvento();
    case tmConsultarEvento: return w.ConsultarEvento();
    case tmConsultarDFe: return w.ConsultarDFe();
    case tmConsultarParam: return w.ConsultarParam();
    case tmConsultarSeqRps: return w.ConsultarSeqRps();
    case tmConsultarLinkNFSe: return w.ConsultarLinkNFSe();
    case tmConsultarNFSePorChave: return w.ConsultarNFSePorChave();
    // These two name no single service, so they have no address of their own.
    case tmGerarLote:
    case tmTodos: return {};
  }
  // Reached by a value without a case. The switch has no default on purpose of nothing else than
  // its listed cases, which lets a compiler that checks switches point out a method left without
  // an address.
  return {};
}

// Joins the schema folder, the provider's name and the version: with /s/, Abc and a version text
// of 1.00 the result is /s/Abc/1.00/. PathSchemas is joined to the name as it stands, so it has to
// bring its own separator.
std::string TNFSeXProvider::GetSchemaPath() {
  auto& conf = Configuracoes();
  return ComBarra(ComBarra(conf.Arquivos().PathSchemas() + conf.Geral().xProvedor()) +
                  NFSeXConversao::VersaoNFSeToStr(conf.Geral().Versao));
}

// The macro writes an assignment per member listed in QV_NFSE_SCHEMAS, so a schema added to that
// list is covered here too. Names set one by one earlier are overwritten, and validation is turned
// on whatever it was before; a unit that wants neither has to change them after this call.
void TNFSeXProvider::AplicarSchemaUnico(const std::string& aNome) {
#define QV_NFSE_SCHEMA_UNICO(Nome) FConfigSchemas.Nome = aNome;
  QV_NFSE_SCHEMAS(QV_NFSE_SCHEMA_UNICO)
#undef QV_NFSE_SCHEMA_UNICO
  FConfigSchemas.Validar = true;
}

// The default namespace gets the same value because DefinirNameSpaceMetodo falls back on it for
// methods without a message element. A message added to the settings has to be added to this list
// as well, or it keeps the xmlns it had.
void TNFSeXProvider::AplicarNameSpaceMensagens(const std::string& aNameSpace) {
  auto& m = FConfigMsgDados;
  for (TDocElement* e :
       {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
        &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado,
        &m.ConsultarNFSeServicoTomado, &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao,
        &m.FecharSessao, &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
        &m.ConsultarSeqRps, &m.ConsultarLinkNFSe})
    e->xmlns = aNameSpace;
  FDefaultNameSpaceURI = aNameSpace;
}

// ---- Request helpers ----------------------------------------------------------------------------------

std::string TNFSeXProvider::MontarCabecalho(const std::string& aNameSpace) {
  // An empty argument falls back on the namespace of the RPS. The values are pasted in as they
  // stand, without escaping.
  const std::string ns = aNameSpace.empty() ? FConfigMsgDados.XmlRps.xmlns : aNameSpace;
  return "<cabecalho versao=\"" + FConfigWebServices.VersaoAtrib + "\" xmlns=\"" + ns + "\"><versaoDados>" +
         FConfigWebServices.VersaoDados + "</versaoDados></cabecalho>";
}

// Keeps the digits alone and chooses the tag by their number: 14 give Cnpj, any other count gives
// Cpf, and none gives no tag at all.
std::string TNFSeXProvider::MontarTagCpfCnpj(std::string_view CpfCnpj, const std::string& Prefixo) {
  const std::string d = qv::text::SoDigitos(CpfCnpj);
  if (d.empty()) return {};
  const std::string tag = Prefixo + (d.size() == 14 ? "Cnpj" : "Cpf");
  return "<" + tag + ">" + d + "</" + tag + ">";
}

// A missing registration gives no tag, not an empty one.
std::string TNFSeXProvider::MontarTagInscricaoMunicipal(const std::string& IM, const std::string& Prefixo) {
  if (IM.empty()) return {};
  return "<" + Prefixo + "InscricaoMunicipal>" + IM + "</" + Prefixo + "InscricaoMunicipal>";
}

// The leading blank lets the result be pasted right after a tag name: batch 7 with the identifier
// Id gives a blank and then Id="Lote_7". An empty Identificador means that the layout has no such
// attribute, and the result is empty.
std::string TNFSeXProvider::GerarIdLote(const std::string& NumeroLote) {
  if (FConfigGeral.Identificador.empty()) return {};
  return " " + FConfigGeral.Identificador + "=\"Lote_" + NumeroLote + "\"";
}

// Built like the batch's attribute. CNPJ, registration and note number run together without a
// separator and as given, so any formatting has to be taken off by the caller.
std::string TNFSeXProvider::GerarIdCancelamento(const std::string& CNPJ, const std::string& IM,
                                                    const std::string& NumeroNFSe) {
  if (FConfigGeral.Identificador.empty()) return {};
  return " " + FConfigGeral.Identificador + "=\"Canc_" + CNPJ + IM + NumeroNFSe + "\"";
}

// Builds the Id of the signature itself from the Id of the element it signs: with IdSignatureValue
// Ass_ and an RPS holding Id="R1" the result is Id="Ass_R1", again behind a blank. Without
// IdSignatureValue there is no such attribute; without an Id in the document the value is the
// prefix alone.
std::string TNFSeXProvider::GerarIdAssinatura(const std::string& aXml, const std::string& DocElemento,
                                                  const std::string& IdAttr) {
  if (FConfigAssinar.IdSignatureValue.empty()) return {};
  const std::string atributo = IdAttr.empty() ? "Id" : IdAttr;
  std::size_t inicio = 0;
  if (!DocElemento.empty()) {
    // The search starts at the document element, so that an Id written earlier in the text is not
    // picked up. A name not found as written, for instance one behind a namespace prefix, leaves
    // the search at the start of the text.
    const auto p = aXml.find("<" + DocElemento);
    if (p != std::string::npos) inicio = p;
  }
  std::string valor;
  const auto achado = aXml.find(atributo + "=", inicio);
  if (achado != std::string::npos) {
    // An attribute without both quotes raises. AssinarComElemento turns that into X801, while
    // RpsDaNota lets it through to its caller.
    const auto q1 = aXml.find('"', achado + 2);
    if (q1 == std::string::npos) throw dfe::EDFeException("Não encontrei início do URI: aspas inicial");
    const auto q2 = aXml.find('"', q1 + 1);
    if (q2 == std::string::npos) throw dfe::EDFeException("Não encontrei início do URI: aspas final");
    valor = aXml.substr(q1 + 1, q2 - q1 - 1);
  }
  return " Id=\"" + FConfigAssinar.IdSignatureValue + valor + "\"";
}

// Replaces the start tag of an RPS, dropping its attributes, and fits the end tag to it: with
// PrefixoTS tc, an Rps element that carries an xmlns comes out as a bare tc:Rps. The text must
// begin with the RPS element, since the part up to the first closing bracket is cut; RpsDaNota
// removes the XML declaration beforehand.
std::string TNFSeXProvider::AjustarRpsParaLote(const std::string& aXml) {
  const std::string nome = (FConfigMsgDados.PrefixoTS.empty() ? std::string() : FConfigMsgDados.PrefixoTS + ":") + "Rps";
  const auto p = aXml.find('>');
  std::string r = "<" + nome + ">" + (p == std::string::npos ? aXml : aXml.substr(p + 1));
  // The end tag follows the new start tag: an RPS written without the prefix would otherwise close an element
  // that was never opened, and no service parses that.
  const std::size_t fim = r.rfind("</");
  // The new start tag is two characters longer than the name. With Rps it fills positions 0 to 4,
  // so an end tag that follows it begins at 5 or later.
  if (fim != std::string::npos && fim > nome.size() + 1) {
    const std::size_t fecha = r.find('>', fim);
    const std::string velho = r.substr(fim + 2, fecha == std::string::npos ? std::string::npos : fecha - fim - 2);
    // Compared without its prefix: Rps and ns:Rps are both renamed when they differ from the new
    // name, but another element at the end of the text is left as it is.
    const std::size_t doisPontos = velho.find(':');
    if (velho != nome && (doisPontos == std::string::npos ? velho : velho.substr(doisPontos + 1)) == "Rps")
      r.replace(fim + 2, velho.size(), nome);
  }
  return r;
}

// A null message pointer, as tmTeste has, gives the provider's default namespace. The namespace is
// set on the component's shared SSL object, so it has to be set anew before each validation.
void TNFSeXProvider::DefinirNameSpaceMetodo(TMetodo AMetodo) {
  const auto m = PorMetodo(AMetodo).Mensagem;
  Componente().SSL().SetNameSpaceURI(m ? (FConfigMsgDados.*m).xmlns : FDefaultNameSpaceURI);
}

// Appends to the list, so findings recorded earlier stay and several can reach the caller
// together, as from VerificarLoteDeRps. Recording does not raise: the pipelines stop because they
// look at the error count after a step.
void TNFSeXProvider::AdicionarErro(TNFSeWebserviceResponse& Response, std::string_view Codigo,
                                       const std::string& Detalhe) {
  auto& e = Response.Erros.New();
  e.Codigo = std::string(Codigo);
  e.Descricao = std::string(DescricaoErroNFSe(Codigo)) + Detalhe;
}

void TNFSeXProvider::ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) {
  if (!FConfigSchemas.Validar) return;
  DefinirNameSpaceMetodo(AMetodo);
  const std::string& nome = FConfigSchemas.*(PorMetodo(AMetodo).Schema);
  // Three asterisks in place of a file name mark a service that the unit's system lacks. The mark
  // has an effect here just while validation is on, as the method has returned before this point
  // otherwise.
  if (nome == "***") {
    AdicionarErro(Response, "X001");
    return;
  }
  auto& conf = Configuracoes();
  // With MontarPathSchema the folder is made from the provider and the version. Without it
  // PathSchemas goes straight in front of the file name and has to end with a separator.
  const std::string arquivo =
      (conf.Geral().MontarPathSchema ? ComBarra(GetSchemaPath()) : conf.Arquivos().PathSchemas()) + nome;
  std::error_code ec;
  // The installation may carry no schemas for a municipality: the request goes out unvalidated, with a word.
  if (!std::filesystem::is_regular_file(arquivo, ec)) {
    auto& a = Response.Alertas.New();
    a.Codigo = "X800";
    a.Descricao = std::string(DescricaoErroNFSe("X800")) + "Arquivo de Schema não encontrado: " + arquivo;
    return;
  }
  std::string msg;
  // A failure of the validator itself is told the same way as a document it rejects. The text in
  // msg decides, not a return value.
  try {
    Componente().SSL().Validar(Response.ArquivoEnvio, arquivo, msg);
  } catch (const std::exception& e) {
    msg = e.what();
  }
  if (!msg.empty()) AdicionarErro(Response, "X800", msg);
}

// ---- Signing ------------------------------------------------------------------------------------------

void TNFSeXProvider::VerificarValidadeCertificado() { nfse::provider::VerificarValidadeCertificado(Componente()); }

// The common path of the signing steps. Elemento gives the unprefixed name used to find the Id;
// DocPassado and InfPassado are the names handed to the signer, prefixes included where the caller
// put them. The request is assigned after Assinar has returned, so a failed signing records X801
// and leaves the text as it was.
void TNFSeXProvider::AssinarComElemento(TNFSeWebserviceResponse& Response, bool Assina,
                                            const TDocElement& Elemento, const std::string& DocPassado,
                                            const std::string& InfPassado, bool NaRaiz) {
  if (!Assina) return;
  // The layout's own attribute name applies when signatures refer to an element by URI. A
  // signature over the root, or one without references, goes with ID.
  const std::string idAttr = FConfigAssinar.IncluirURI && !NaRaiz ? FConfigGeral.Identificador : "ID";
  try {
    // Stands ahead of the signing, so that a complaint about the certificate reaches the caller as
    // X801 and no signature is attempted.
    VerificarValidadeCertificado();
    const std::string idAssinatura = GerarIdAssinatura(Response.ArquivoEnvio, Elemento.DocElemento, idAttr);
    Response.ArquivoEnvio =
        Componente().SSL().Assinar(Response.ArquivoEnvio, DocPassado, NaRaiz ? std::string() : InfPassado, "", "", "",
                                   idAttr, idAssinatura);
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X801", e.what());
  }
}

namespace {
// Adds the colon: tc gives "tc:", and an empty prefix stays empty, so a name can be joined to the
// result without a test.
std::string ComPrefixo(const std::string& p) { return p.empty() ? std::string() : p + ":"; }
}  // namespace

void TNFSeXProvider::AssinarPedidoEmite(TNFSeEmiteResponse& Response) {
  const std::string prefixo = ComPrefixo(FConfigMsgDados.Prefixo);
  const std::string prefixoTS = ComPrefixo(FConfigMsgDados.PrefixoTS);
  switch (Response.ModoEnvio) {
    case meLoteAssincrono:
    case meTeste: {
      // The test call is signed like an asynchronous batch, with the same element and flag. The
      // synchronous batch below has an element of its own but obeys the same LoteRps flag.
      const auto& e = FConfigMsgDados.LoteRps;
      AssinarComElemento(Response, FConfigAssinar.LoteRps, e, prefixo + e.DocElemento, e.InfElemento);
      break;
    }
    case meLoteSincrono: {
      const auto& e = FConfigMsgDados.LoteRpsSincrono;
      AssinarComElemento(Response, FConfigAssinar.LoteRps, e, prefixo + e.DocElemento, prefixo + e.InfElemento);
      break;
    }
    default: {
      const auto& e = FConfigMsgDados.GerarNFSe;
      // Here the LoteGerarNFSe flag decides, and when it is off nothing is signed at this stage.
      // What remains is an RPS signature that is wanted, a request signature that is not, and
      // signatures without Id references; MontarLoteDeRps applies the matching test, so the two
      // have to change together.
      if (FConfigAssinar.LoteGerarNFSe || !FConfigAssinar.RpsGerarNFSe || AssinaPartesPorId()) {
        AssinarComElemento(Response, FConfigAssinar.LoteGerarNFSe, e, prefixo + e.DocElemento,
                           prefixoTS + e.InfElemento);
        break;
      }
      // The RPS was left unsigned (AssinaPartesPorId): the request is signed whole instead, its signature
      // where the layout keeps the RPS's, the RPS's last child.
      AssinarComElemento(Response, true, e, FConfigMsgDados.XmlRps.DocElemento, {}, true);
    }
  }
}

// Writes the signing step of a service from its name, its answer type, a flag in FConfigAssinar
// and an element in FConfigMsgDados. A flag that is off makes the step do nothing. The document
// name gets the message prefix, the inner name does not.
#define QV_NFSE_ASSINA(S, R, Flag, Elemento)                                                               \
  void TNFSeXProvider::AssinarPedido##S(R& Response) {                                                \
    const auto& e = FConfigMsgDados.Elemento;                                                             \
    AssinarComElemento(Response, FConfigAssinar.Flag, e, ComPrefixo(FConfigMsgDados.Prefixo) + e.DocElemento, \
                       e.InfElemento);                                                                    \
  }
QV_NFSE_ASSINA(ConsultaSituacao, TNFSeConsultaSituacaoResponse, ConsultarSituacao, ConsultarSituacao)
QV_NFSE_ASSINA(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, ConsultarLote, ConsultarLote)
QV_NFSE_ASSINA(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, ConsultarNFSeRps, ConsultarNFSeRps)
QV_NFSE_ASSINA(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse, ConsultarLinkNFSe, ConsultarLinkNFSe)
QV_NFSE_ASSINA(CancelaNFSe, TNFSeCancelaNFSeResponse, CancelarNFSe, CancelarNFSe)
QV_NFSE_ASSINA(GerarToken, TNFSeGerarTokenResponse, GerarToken, GerarToken)
QV_NFSE_ASSINA(EnviarEvento, TNFSeEnviarEventoResponse, EnviarEvento, EnviarEvento)
QV_NFSE_ASSINA(ConsultarEvento, TNFSeConsultarEventoResponse, ConsultarEvento, ConsultarEvento)
QV_NFSE_ASSINA(ConsultarDFe, TNFSeConsultarDFeResponse, ConsultarDFe, ConsultarDFe)
QV_NFSE_ASSINA(ConsultarParam, TNFSeConsultarParamResponse, ConsultarParam, ConsultarParam)
QV_NFSE_ASSINA(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, ConsultarSeqRps, ConsultarSeqRps)
#undef QV_NFSE_ASSINA

// Without Id references a signature covers the whole document it sits in, so a cancellation or RPS signed on
// its own would no longer verify once placed in the substitution or the single note's request: the request
// is then signed whole, over its pieces, by one signature.
bool TNFSeXProvider::AssinaPartesPorId() const { return FConfigAssinar.IncluirURI; }

void TNFSeXProvider::AssinarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  const auto& a = FConfigAssinar;
  // Signed whole if the layout asks for it, or if a part should have been signed but was left for
  // want of Id references. With IncluirURI false and CancelarNFSe true, for example, the request
  // gets a signature even though SubstituirNFSe is false.
  const bool assina =
      a.SubstituirNFSe || (!AssinaPartesPorId() && (a.CancelarNFSe || a.RpsSubstituirNFSe));
  const auto& e = FConfigMsgDados.SubstituirNFSe;
  AssinarComElemento(Response, assina, e, ComPrefixo(FConfigMsgDados.Prefixo) + e.DocElemento, e.InfElemento);
}

void TNFSeXProvider::AssinarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  // Starts at the plain query and is narrowed by the kind of query. Flag and element change as a
  // pair: a mismatch would sign one service's element under another's setting.
  bool TConfigAssinar::*flag = &TConfigAssinar::ConsultarNFSe;
  TDocElement TConfigMsgDados::*elem = &TConfigMsgDados::ConsultarNFSe;
  // Reads the kind as it stands while the request is prepared. ConsultaNFSe sets it anew from the
  // method later, right before sending.
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorFaixa:
    case tcPorPeriodo:
      flag = &TConfigAssinar::ConsultarNFSePorFaixa;
      elem = &TConfigMsgDados::ConsultarNFSePorFaixa;
      break;
    case tcServicoPrestado:
      flag = &TConfigAssinar::ConsultarNFSeServicoPrestado;
      elem = &TConfigMsgDados::ConsultarNFSeServicoPrestado;
      break;
    case tcServicoTomado:
      flag = &TConfigAssinar::ConsultarNFSeServicoTomado;
      elem = &TConfigMsgDados::ConsultarNFSeServicoTomado;
      break;
    default: break;
  }
  const auto& e = FConfigMsgDados.*elem;
  AssinarComElemento(Response, FConfigAssinar.*flag, e, ComPrefixo(FConfigMsgDados.Prefixo) + e.DocElemento,
                     e.InfElemento);
}

// ---- Notes through the provider's writer and reader -----------------------------------------------------

bool TNFSeXProvider::GerarXml(const TNFSe& aNFSe, std::string& aXml, std::string& aAlerts) {
  auto& conf = Configuracoes();
  // The writer folds a note's items into its totals in place, as the layouts write them.
  auto w = NovoEscritorXml(const_cast<TNFSe&>(aNFSe));
  w->Ambiente = conf.WebServices().AmbienteCodigo() == 1 ? XmlBase::TTipoAmbiente::taProducao
                                                         : XmlBase::TTipoAmbiente::taHomologacao;
  w->CodMunEmit = conf.Geral().CodigoMunicipio();
  w->CNPJPrefeitura = conf.Geral().CNPJPrefeitura;
  const auto& em = conf.Geral().Emitente;
  w->Usuario = em.WSUser;
  w->Senha = em.WSSenha;
  w->ChaveAcesso = em.WSChaveAcesso;
  w->ChaveAutoriz = em.WSChaveAutoriz;
  w->FraseSecreta = em.WSFraseSecr;
  w->Provedor = conf.Geral().Provedor;
  w->VersaoNFSe = conf.Geral().Versao;
  // The writer gets a pointer to the configuration's own ini and no copy of it, so the ini has to
  // stay in place while the writer runs.
  w->IniParams = &conf.Geral().PIniParams();
  w->FormatoDiscriminacao = conf.Geral().FormatoDiscriminacao;
  auto& o = w->Opcoes();
  o.FormatoAlerta = conf.Geral().FormatoAlerta();
  o.RetirarAcentos = conf.Geral().RetirarAcentos;
  o.RetirarEspacos = conf.Geral().RetirarEspacos;
  o.IdentarXML = conf.Geral().IdentarXML;
  bool r = false;
  // A failure of the writing becomes EEscritaRps, which Preparar reports as X800 with nothing
  // sent. The two named types go through unchanged, and their handlers stand ahead of the general
  // one so that it cannot wrap them again.
  try {
    r = w->GerarXml();
  } catch (const EServicoNaoImplementado&) {
    throw;
  } catch (const EEscritaRps&) {
    throw;
  } catch (const dfe::EDFeException& e) {
    throw EEscritaRps(e.what());
  }
  // A text in ConteudoTxt takes precedence; the XML document is used when there is none.
  aXml = w->ConteudoTxt();
  if (aXml.empty()) aXml = w->Document().Xml();
  aAlerts.clear();
  for (std::size_t i = 0; i < w->ListaDeAlertas.size(); ++i) {
    // The break goes between alerts and not after the last: two alerts A and B give A, CR LF, B.
    if (i) aAlerts += "\r\n";
    aAlerts += w->ListaDeAlertas[i];
  }
  return r;
}

bool TNFSeXProvider::LerXML(const std::string& aXML, TNFSe& aNFSe, TtpXML& ATipo, std::string& aXmlTratado) {
  auto& conf = Configuracoes();
  auto r = NovoLeitorXml(aNFSe);
  r->Arquivo = aXML;
  r->Ambiente = conf.WebServices().AmbienteCodigo() == 1 ? XmlBase::TTipoAmbiente::taProducao
                                                         : XmlBase::TTipoAmbiente::taHomologacao;
  r->Provedor = conf.Geral().Provedor;
  r->IniParams = &conf.Geral().PIniParams();
  const bool ok = r->LerXml();
  // Taken after LerXml, because the reader settles the kind and may leave a treated text in
  // Arquivo. Both outputs are set even when the reading reports false.
  ATipo = r->tpXML;
  aXmlTratado = r->Arquivo;
  return ok;
}

// ---- Files of the exchange -------------------------------------------------------------------------------

namespace {

// Formats other than JSON and text take the XML extension.
std::string Extensao(TFormatoArq f) {
  switch (f) {
    case tfaJson: return ".json";
    case tfaTxt: return ".txt";
    default: return ".xml";
  }
}

// A name without ".xml" comes back unchanged. The parameter is a copy, so the caller's text
// changes just where the result is assigned to it.
std::string TrocarXml(std::string nome, const std::string& ext) {
  qv::text::TrocaTodos(nome, ".xml", ext);
  return nome;
}

// Replaces an existing file whole; an empty content leaves it as it is. No folder is created.
void GravarBytes(const std::string& arquivo, const std::string& conteudo) {
  if (conteudo.empty()) return;
  try {
    qv::text::GravaArquivo(arquivo, conteudo);
  } catch (const qv::text::ErroGravacao& e) {
    // Turned into the engine's own type, so that the callers have one kind of file error to deal
    // with.
    throw dfe::EArquivo(e.what());
  }
}

}  // namespace

// With a note at hand the XML is attached to it. A null pointer means that the list holds no such
// note, and the XML is loaded as a new one.
TNotaFiscal& TNFSeXProvider::GuardarXmlNotaRetornada(TNotaFiscal* aNota, const std::string& aXml) {
  if (aNota) {
    aNota->SetXmlNfse(aXml);
    return *aNota;
  }
  auto& lista = Componente().NotasFiscais();
  lista.LoadFromString(aXml, false);
  // The note just loaded is taken from the end of the list, so this relies on loading adding at
  // the end.
  return lista[lista.Count() - 1];
}

// Looks the note up by its number and its RPS number and leaves both outcomes, found or not, to
// GuardarXmlNotaRetornada.
TNotaFiscal& TNFSeXProvider::GuardarNotaRetornada(const std::string& aNumNFSe, const std::string& aNumRps,
                                                     const std::string& aXml, bool aEmissao) {
  return GuardarXmlNotaRetornada(Componente().NotasFiscais().NotaRetornada(aNumNFSe, aNumRps, aEmissao), aXml);
}

std::string TNFSeXProvider::NameSpacesDosArquivos() const {
  return "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
}

void TNFSeXProvider::GravarArquivoNota(TNotaFiscal& aNota) {
  auto& conf = Configuracoes();
  const auto& em = conf.Geral().Emitente;
  // Name and confirmation are set before Salvar is tested, so the caller finds them on the note
  // even when no file is written.
  aNota.NomeArq = ComBarra(conf.Arquivos().GetPathNFSe(em.CNPJ, em.DadosEmitente.InscricaoEstadual, 0)) +
                  Componente().GetNumID(&aNota.NFSe()) + "-nfse.xml";
  aNota.Confirmada = true;
  if (!conf.Arquivos().Salvar) return;
  const TFormatoArq f = FConfigGeral.FormatoArqNota;
  if (f == tfaXml) {
    Componente().Gravar(aNota.NomeArq,
                        qv::text::NoEscopoDoEnvelope(aNota.XmlNfse(), "<r " + NameSpacesDosArquivos() + "/>"), {}, true);
    return;
  }
  // The engine's Gravar declares any XML it writes: a JSON or text file is written as it stands.
  aNota.NomeArq = TrocarXml(aNota.NomeArq, Extensao(f));
  GravarBytes(aNota.NomeArq, qv::text::SemDeclaracaoXml(aNota.XmlNfse()));
}

void TNFSeXProvider::GravarArquivoRps(TNotaFiscal& aNota) {
  if (!Configuracoes().Arquivos().Salvar) return;
  const TFormatoArq f = FConfigGeral.FormatoArqRecibo;
  // A name given to the note beforehand is kept. With saving off this point is not reached, and
  // NomeArqRps stays as it was.
  if (aNota.NomeArqRps.empty()) aNota.NomeArqRps = aNota.CalcularNomeArquivoCompleto();
  // Layouts that carry the login inside the RPS keep it out of the saved copy.
  const std::string guardado = nfse::common::Redigir(aNota.XmlRps, Segredos());
  // Both ways of writing use the copy with the secrets hidden. XmlRps itself keeps them, since
  // RpsDaNota goes on to build the request from it.
  if (f == tfaXml) {
    Componente().Gravar(aNota.NomeArqRps, qv::text::NoEscopoDoEnvelope(guardado, "<r " + NameSpacesDosArquivos() + "/>"),
                        {}, true);
    return;
  }
  aNota.NomeArqRps = TrocarXml(aNota.NomeArqRps, Extensao(f));
  GravarBytes(aNota.NomeArqRps, qv::text::SemDeclaracaoXml(guardado));
}

void TNFSeXProvider::GravarArquivoPdfNFSe(const std::string& aNome, const std::string& aPdf) {
  auto& conf = Configuracoes();
  const auto& em = conf.Geral().Emitente;
  // The PDF goes into the notes' folder under aNome with "-nfse.pdf" behind it. Salvar is not
  // consulted here, and an empty PDF writes nothing.
  GravarBytes(ComBarra(conf.Arquivos().GetPathNFSe(em.CNPJ, em.DadosEmitente.InscricaoEstadual, 0)) + aNome +
                  "-nfse.pdf",
              aPdf);
}

void TNFSeXProvider::GravarArquivoEvento(const std::string& aNome, const std::string& aConteudo) {
  auto& conf = Configuracoes();
  const auto& em = conf.Geral().Emitente;
  std::string arquivo =
      ComBarra(conf.Arquivos().GetPathEvento(em.CNPJ, em.DadosEmitente.InscricaoEstadual, 0)) + aNome + ".xml";
  if (!conf.Arquivos().Salvar) return;
  std::string conteudo = aConteudo;
  // Other formats lose the XML declaration and take their own extension, as with the notes.
  if (FConfigGeral.FormatoArqEvento != tfaXml) {
    conteudo = qv::text::SemDeclaracaoXml(conteudo);
    arquivo = TrocarXml(arquivo, Extensao(FConfigGeral.FormatoArqEvento));
  }
  GravarBytes(arquivo, conteudo);
}

// ---- The pipelines ------------------------------------------------------------------------------------

struct TNFSeXProvider::Envio {
  using Operacao = std::string (TNFSeXWebservice::*)(const std::string&, const std::string&);
  // The client's method to call with the header and the request. Enviar calls through it without a
  // test, so it has to be set.
  Operacao Chamar = nullptr;
  std::string Prefixo;
  // A function and not a text, so that the folder is worked out inside the try of Enviar: a
  // failure there is recorded as X999, and a pipeline that stops earlier does not ask for it. Left
  // empty, the client keeps its own folder.
  std::function<std::string()> Path;
  // Runs right before the call, when the status has already changed to sending and the request is
  // signed and validated.
  std::function<void(TNFSeXWebservice&)> Antes;
  bool CopiarHtml = false;
};

template <class R>
void TNFSeXProvider::Enviar(R& Response, TMetodo Metodo, const Envio& envio) {
  // Declared outside the try, so that the handler can still take the envelopes from it. It is null
  // there when creating the client is what failed.
  std::unique_ptr<TNFSeXWebservice> cliente;
  try {
    Componente().SetStatus(stNFSeEnvioWebService);
    // Stands inside the try, so EServicoNaoImplementado raised here is reported as X001 just like
    // one raised by the call itself, and other failures as X999.
    cliente = NovoClienteWebService(Metodo);
    cliente->SetPrefixo(envio.Prefixo);
    if (envio.Path) cliente->SetPath(envio.Path());
    if (envio.Antes) envio.Antes(*cliente);
    Response.ArquivoRetorno = ((*cliente).*envio.Chamar)(FConfigMsgDados.DadosCabecalho, Response.ArquivoEnvio);
    if (envio.CopiarHtml) Response.HtmlRetorno = cliente->HtmlRetorno();
    // Provisional: it says that a reply arrived. FimDeServico takes it back when the reader
    // records an error.
    Response.Sucesso = true;
    Response.EnvelopeEnvio = cliente->Envio();
    Response.EnvelopeRetorno = cliente->Retorno();
  } catch (const EServicoNaoImplementado&) {
    // Nothing went out: the unit's system has no such service.
    Response.Sucesso = false;
    AdicionarErro(Response, "X001");
  } catch (const std::exception& e) {
    Response.Sucesso = false;
    // The envelopes are kept on failure too, so that the caller can see what went out and what
    // came back before it.
    if (cliente) {
      Response.EnvelopeEnvio = cliente->Envio();
      Response.EnvelopeRetorno = cliente->Retorno();
    }
    // The error the caller reads and the log line alike hide the address's query values, the issuer's
    // secrets and the tokens the services handed out.
    const std::string texto = nfse::common::UrlSemChaves(nfse::common::Redigir(e.what(), Segredos()));
    AdicionarErro(Response, "X999", texto);
    Componente().FazerLog("ERRO: " + texto);
  }
}

template <class R>
bool TNFSeXProvider::Preparar(R& Response, TStatusMotorNFSeClassico Inicio, void (TNFSeXProvider::*Montar)(R&),
                                  void (TNFSeXProvider::*Assinar)(R&)) {
  // The answer is reused from call to call. Without this an error left by the last one would stop
  // the new call at the first test of the count.
  Response.Erros.Clear();
  Response.Alertas.Clear();
  Response.Resumos.Clear();
  Componente().SetStatus(Inicio);
  // The credentials the unit's system requires are checked before anything is built, signed or saved.
  VerificarCredenciais(Response, std::is_same_v<R, TNFSeGerarTokenResponse>);
  if (Response.Erros.Count() > 0) return false;
  try {
    (this->*Montar)(Response);
  } catch (const EEscritaRps& e) {
    // A note its layout cannot write is the caller's to correct: told as an error, nothing sent.
    AdicionarErro(Response, "X800", e.what());
    return false;
  }
  // A builder reports missing input by recording errors and not by a return value, hence this test
  // before an incomplete request gets signed.
  if (Response.Erros.Count() > 0) return false;
  (this->*Assinar)(Response);
  return Response.Erros.Count() == 0;
}

template <class R>
void TNFSeXProvider::Concluir(R& Response, TMetodo Metodo, void (TNFSeXProvider::*Ler)(R&),
                                  const Envio& envio) {
  // Comes after the signing, so that the text checked is the one that will be sent, signature
  // included.
  ValidarXmlContraSchema(Response, Metodo);
  if (Response.Erros.Count() > 0) return;
  Enviar(Response, Metodo, envio);
  // Without a reply there is nothing to read, and Enviar has already recorded the error.
  if (!Response.Sucesso) return;
  Componente().SetStatus(stNFSeAguardaProcesso);
  (this->*Ler)(Response);
}

template <class R>
void TNFSeXProvider::Executar(R& Response, TStatusMotorNFSeClassico Inicio, TMetodo Metodo,
                                  void (TNFSeXProvider::*Montar)(R&), void (TNFSeXProvider::*Assinar)(R&),
                                  void (TNFSeXProvider::*Ler)(R&), const Envio& envio) {
  // Declared before anything else, so the status returns to idle whether Preparar refuses, a step
  // raises or the reply is read to the end. The destructor runs after Concluir, when the reader's
  // errors are already in the answer.
  FimDeServico fim(Componente(), Response);
  if (Preparar(Response, Inicio, Montar, Assinar)) Concluir(Response, Metodo, Ler, envio);
}

// Modes without a case, meUnitario among them, go to tmGerar, as does an automatic mode left
// unresolved.
TMetodo TNFSeXProvider::MetodoDoModo(TmodoEnvio modo) const {
  switch (modo) {
    case meLoteAssincrono: return tmRecepcionar;
    case meLoteSincrono: return tmRecepcionarSincrono;
    case meTeste: return tmTeste;
    default: return tmGerar;
  }
}

void TNFSeXProvider::PrepararEmissao(TNFSeEmiteResponse& Response, bool Gerando) {
  // The resolved mode is written back to the answer, where building, signing and the choice of
  // method read it. A concrete mode set by the caller is left alone.
  if (Response.ModoEnvio == meAutomatico) Response.ModoEnvio = FConfigGeral.ModoEnvio;
  // The configured minimum applies to sending. When a batch is just generated, MinRps keeps the
  // value found in the answer.
  if (!Gerando) Response.MinRps = FConfigGeral.NumMinRpsEnviar;
  // With the defaults this allows 1 note in the unit mode and 50 in the others.
  Response.MaxRps = Response.ModoEnvio == meUnitario ? FConfigGeral.NumMaxRpsGerar : FConfigGeral.NumMaxRpsEnviar;
}

void TNFSeXProvider::Emite() {
  auto& r = EmiteResponse();
  // The mode and the limits are settled before the build, which checks the batch against them.
  PrepararEmissao(r, false);
  const TMetodo metodo = MetodoDoModo(r.ModoEnvio);
  Envio envio;
  envio.Prefixo = r.NumeroLote;
  // The reply's HTML is copied for tmGerar and not for the batch or test calls.
  envio.CopiarHtml = metodo == tmGerar;
  // Follows the outcomes of MetodoDoModo: a method added there needs its call here, or the request
  // would go out through GerarNFSe.
  switch (metodo) {
    case tmRecepcionar: envio.Chamar = &TNFSeXWebservice::Recepcionar; break;
    case tmRecepcionarSincrono: envio.Chamar = &TNFSeXWebservice::RecepcionarSincrono; break;
    case tmTeste: envio.Chamar = &TNFSeXWebservice::TesteEnvio; break;
    default: envio.Chamar = &TNFSeXWebservice::GerarNFSe;
  }
  Executar(r, stNFSeRecepcao, metodo, &TNFSeXProvider::MontarPedidoEmite, &TNFSeXProvider::AssinarPedidoEmite,
           &TNFSeXProvider::LerRespostaEmite, envio);
}

void TNFSeXProvider::GeraLote() {
  auto& r = GerarResponse();
  // Goes its own way instead of through Executar because it ends with a file: credentials are not
  // checked, nothing is sent and no reply is read. An EEscritaRps from the build reaches the
  // caller here, while the guard still sets the status to idle.
  FimDeServico fim(Componente(), r);
  r.Erros.Clear();
  r.Alertas.Clear();
  r.Resumos.Clear();
  Componente().SetStatus(stNFSeRecepcao);
  PrepararEmissao(r, true);
  MontarPedidoEmite(r);
  if (r.Erros.Count() > 0) return;
  AssinarPedidoEmite(r);
  if (r.Erros.Count() > 0) return;
  ValidarXmlContraSchema(r, MetodoDoModo(r.ModoEnvio));
  if (r.Erros.Count() > 0) return;
  // Gravar gets the bare file name; the folder is put in front afterwards, so that the answer
  // tells the caller the whole path. Batch 7 is saved as 7-env-lot.xml.
  r.NomeArq = r.NumeroLote + "-env-lot.xml";
  Componente().Gravar(r.NomeArq, r.ArquivoEnvio, {}, true);
  r.NomeArq = ComBarra(Configuracoes().Arquivos().PathSalvar()) + r.NomeArq;
}

void TNFSeXProvider::ConsultaSituacao() {
  auto& r = ConsultaSituacaoResponse();
  // The fields of Envio are positional: method, prefix, folder, step before the call, HTML flag.
  // The prefix is copied now, ahead of the build, so a change the builder makes to Protocolo does
  // not reach it.
  Executar(r, stNFSeConsultaSituacao, tmConsultarSituacao, &TNFSeXProvider::MontarPedidoConsultaSituacao,
           &TNFSeXProvider::AssinarPedidoConsultaSituacao, &TNFSeXProvider::LerRespostaConsultaSituacao,
           Envio{&TNFSeXWebservice::ConsultarSituacao, r.Protocolo, {}, {}, false});
}

void TNFSeXProvider::ConsultaLoteRps() {
  auto& r = ConsultaLoteRpsResponse();
  Executar(r, stNFSeConsulta, tmConsultarLote, &TNFSeXProvider::MontarPedidoConsultaLoteRps,
           &TNFSeXProvider::AssinarPedidoConsultaLoteRps, &TNFSeXProvider::LerRespostaConsultaLoteRps,
           Envio{&TNFSeXWebservice::ConsultarLote, r.Protocolo, {}, {}, false});
}

void TNFSeXProvider::ConsultaNFSeporRps() {
  auto& r = ConsultaNFSeporRpsResponse();
  // The prefix is the RPS number and series run together: 12 and A give 12A.
  Executar(r, stNFSeConsulta, tmConsultarNFSePorRps, &TNFSeXProvider::MontarPedidoConsultaNFSeporRps,
           &TNFSeXProvider::AssinarPedidoConsultaNFSeporRps, &TNFSeXProvider::LerRespostaConsultaNFSeporRps,
           Envio{&TNFSeXWebservice::ConsultarNFSePorRps, r.NumeroRps + r.SerieRps, {}, {}, false});
}

void TNFSeXProvider::ConsultaNFSe() {
  auto& r = ConsultaNFSeResponse();
  // Runs Preparar and Concluir itself instead of through Executar, because the method and the
  // prefix are taken from what the build leaves in the answer. That makes the guard its own duty
  // as well.
  FimDeServico fim(Componente(), r);
  if (!Preparar(r, stNFSeConsulta, &TNFSeXProvider::MontarPedidoConsultaNFSe,
                &TNFSeXProvider::AssinarPedidoConsultaNFSe))
    return;
  // The method is read once the request is built: a layout's builder may set it from the query's kind.
  auto& inf = *r.InfConsultaNFSe;
  Envio envio;
  envio.CopiarHtml = true;
  // A period needs both dates; zero or less counts as not given. Without one the prefix is the
  // range and the page, so notes 1 to 10 on page 2 give 000000000000001, 000000000000010 and
  // 000002 in one run. With one it is the two dates of eight digits, the initial one first.
  if (inf.DataInicial <= 0 || inf.DataFinal <= 0) {
    char pagina[16];
    std::snprintf(pagina, sizeof pagina, "%06d", inf.Pagina);
    envio.Prefixo = Numero15(inf.NumeroIniNFSe) + Numero15(inf.NumeroFinNFSe) + pagina;
  } else {
    envio.Prefixo = dfe::FormatDateTime("yyyymmdd", inf.DataInicial) + dfe::FormatDateTime("yyyymmdd", inf.DataFinal);
  }
  // The kind that goes with the default branch below, the plain query.
  TtpConsulta tipo = tcPorNumero;
  switch (r.Metodo) {
    case tmConsultarNFSePorFaixa:
      envio.Chamar = &TNFSeXWebservice::ConsultarNFSePorFaixa;
      tipo = tcPorFaixa;
      break;
    case tmConsultarNFSeServicoPrestado:
      envio.Chamar = &TNFSeXWebservice::ConsultarNFSeServicoPrestado;
      tipo = tcServicoPrestado;
      break;
    case tmConsultarNFSeServicoTomado:
      envio.Chamar = &TNFSeXWebservice::ConsultarNFSeServicoTomado;
      tipo = tcServicoTomado;
      break;
    case tmConsultarNFSePorChave:
      envio.Chamar = &TNFSeXWebservice::ConsultarNFSePorChave;
      tipo = tcPorChave;
      break;
    default: envio.Chamar = &TNFSeXWebservice::ConsultarNFSe;
  }
  // Gives the reader the kind that belongs to the method called: a query by period sent as
  // tmConsultarNFSePorFaixa is read as tcPorFaixa. Signing is over by then and used the earlier
  // value. The captured reference holds because envio is used up within this call.
  envio.Antes = [&inf, tipo](TNFSeXWebservice&) { inf.tpConsulta = tipo; };
  Concluir(r, r.Metodo, &TNFSeXProvider::LerRespostaConsultaNFSe, envio);
}

void TNFSeXProvider::ConsultaLinkNFSe() {
  auto& r = ConsultaLinkNFSeResponse();
  Envio envio{&TNFSeXWebservice::ConsultarLinkNFSe, r.Protocolo, {}, {}, false};
  // The link query keeps its own status while it sends.
  envio.Antes = [this](TNFSeXWebservice&) { Componente().SetStatus(stNFSeConsulta); };
  // The method comes from the answer and is read before the build, so it has to be set by then.
  Executar(r, stNFSeConsulta, r.Metodo, &TNFSeXProvider::MontarPedidoConsultaLinkNFSe,
           &TNFSeXProvider::AssinarPedidoConsultaLinkNFSe, &TNFSeXProvider::LerRespostaConsultaLinkNFSe,
           envio);
}

void TNFSeXProvider::CancelaNFSe() {
  auto& r = CancelaNFSeResponse();
  const auto& inf = *r.InfCancelamento;
  // The note's key stands in as prefix when no number was given.
  Envio envio{&TNFSeXWebservice::Cancelar, inf.NumeroNFSe.empty() ? inf.ChaveNFSe : inf.NumeroNFSe, {}, {},
              false};
  // Directs the client to the issuer's folder for cancellations, worked out when the request is
  // about to go out.
  envio.Path = [this] {
    auto& g = Configuracoes().Geral();
    return Configuracoes().Arquivos().GetPathCan(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual);
  };
  Executar(r, stNFSeCancelamento, tmCancelarNFSe, &TNFSeXProvider::MontarPedidoCancelaNFSe,
           &TNFSeXProvider::AssinarPedidoCancelaNFSe, &TNFSeXProvider::LerRespostaCancelaNFSe, envio);
}

void TNFSeXProvider::SubstituiNFSe() {
  auto& r = SubstituiNFSeResponse();
  {
    // This block prepares the cancellation that goes inside the substitution. Its guard ends with
    // the block, so on success the status passes through idle before Executar starts its own run.
    FimDeServico fim(Componente(), r);
    r.Erros.Clear();
    r.Alertas.Clear();
    r.Resumos.Clear();
    Componente().SetStatus(stNFSeSubstituicao);
    // A local answer, so that the component's own cancellation answer is not disturbed.
    TNFSeCancelaNFSeResponse canc;
    const auto& de = *r.InfCancelamento;
    // Copied field by field: a further field that a cancellation builder needs has to be added
    // here, or it arrives empty in a substitution.
    auto& para = *canc.InfCancelamento;
    para.NumeroNFSe = de.NumeroNFSe;
    para.SerieNFSe = de.SerieNFSe;
    para.CodCancelamento = de.CodCancelamento;
    para.MotCancelamento = de.MotCancelamento;
    para.NumeroLote = de.NumeroLote;
    para.CodVerificacao = de.CodVerificacao;
    MontarPedidoCancelaNFSe(canc);
    // Without Id references the cancellation stays unsigned, and AssinarPedidoSubstituiNFSe signs
    // the whole request in its place.
    if (canc.Erros.Count() == 0 && AssinaPartesPorId()) AssinarPedidoCancelaNFSe(canc);
    if (canc.Erros.Count() > 0) {
      // The errors would vanish with the local answer, so they are copied over. The return matters
      // too: Preparar, further on, would clear them.
      for (int i = 0; i < canc.Erros.Count(); ++i) r.Erros.New() = canc.Erros[i];
      return;
    }
    // Keeps what stands inside CancelarNfseEnvio, written with or without a prefix, and drops that
    // wrapper. A missing element gives an empty text, which MontarSubstituicaoDeRps reports as
    // X107. Preparar does not clear PedCanc, so it is still there for the build.
    r.PedCanc = NFSeXConversao::ExtrairTextoDoElemento(canc.ArquivoEnvio, "CancelarNfseEnvio", false, true);
  }
  Executar(r, stNFSeSubstituicao, tmSubstituirNFSe, &TNFSeXProvider::MontarPedidoSubstituiNFSe,
           &TNFSeXProvider::AssinarPedidoSubstituiNFSe, &TNFSeXProvider::LerRespostaSubstituiNFSe,
           Envio{&TNFSeXWebservice::SubstituirNFSe, r.InfCancelamento->NumeroNFSe, {}, {}, false});
}

void TNFSeXProvider::GerarToken() {
  // The type of this answer is what tells Preparar that it is the token call, for which
  // VerificarCredenciais does not demand an authorisation key.
  auto& r = GerarTokenResponse();
  Executar(r, stNFSeGerarToken, tmGerarToken, &TNFSeXProvider::MontarPedidoGerarToken,
           &TNFSeXProvider::AssinarPedidoGerarToken, &TNFSeXProvider::LerRespostaGerarToken,
           Envio{&TNFSeXWebservice::GerarToken, {}, {}, {}, false});
}

void TNFSeXProvider::EnviarEvento() {
  auto& r = EnviarEventoResponse();
  Envio envio{&TNFSeXWebservice::EnviarEvento, r.InfEvento.pedRegEvento.ID, {}, {}, false};
  // Directs the client to the issuer's folder for events, in the way cancellations have theirs.
  envio.Path = [this] {
    auto& g = Configuracoes().Geral();
    return Configuracoes().Arquivos().GetPathEvento(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual);
  };
  Executar(r, stNFSeGerarToken, tmEnviarEvento, &TNFSeXProvider::MontarPedidoEnviarEvento,
           &TNFSeXProvider::AssinarPedidoEnviarEvento, &TNFSeXProvider::LerRespostaEnviarEvento, envio);
}

void TNFSeXProvider::ConsultarEvento() {
  auto& r = ConsultarEventoResponse();
  Executar(r, stNFSeConsultarEvento, tmConsultarEvento, &TNFSeXProvider::MontarPedidoConsultarEvento,
           &TNFSeXProvider::AssinarPedidoConsultarEvento, &TNFSeXProvider::LerRespostaConsultarEvento,
           Envio{&TNFSeXWebservice::ConsultarEvento, r.ChaveNFSe, {}, {}, false});
}

void TNFSeXProvider::ConsultarDFe() {
  auto& r = ConsultarDFeResponse();
  Executar(r, stNFSeConsultarDFe, tmConsultarDFe, &TNFSeXProvider::MontarPedidoConsultarDFe,
           &TNFSeXProvider::AssinarPedidoConsultarDFe, &TNFSeXProvider::LerRespostaConsultarDFe,
           Envio{&TNFSeXWebservice::ConsultarDFe, r.ChaveNFSe, {}, {}, false});
}

void TNFSeXProvider::ConsultarParam() {
  auto& r = ConsultarParamResponse();
  Executar(r, stNFSeConsultarParam, tmConsultarParam, &TNFSeXProvider::MontarPedidoConsultarParam,
           &TNFSeXProvider::AssinarPedidoConsultarParam, &TNFSeXProvider::LerRespostaConsultarParam,
           Envio{&TNFSeXWebservice::ConsultarParam,
                 std::to_string(r.CodigoMunicipio) + "-" + NFSeXConversao::ParamMunicToStr(r.tpParamMunic),
                 {},
                 {},
                 false});
}

void TNFSeXProvider::ConsultarSeqRps() {
  auto& r = ConsultarSeqRpsResponse();
  Executar(r, stNFSeConsultarSeqRps, tmConsultarSeqRps, &TNFSeXProvider::MontarPedidoConsultarSeqRps,
           &TNFSeXProvider::AssinarPedidoConsultarSeqRps, &TNFSeXProvider::LerRespostaConsultarSeqRps,
           Envio{&TNFSeXWebservice::ConsultarSeqRps, {}, {}, {}, false});
}


// ---- Batches of RPS shared by the layouts -------------------------------------------------------------

void TNFSeXProvider::NaoImplementado() {
  // For a layout to call in place of a step it does not have. It leaves by exception, so nothing
  // after the call runs, and the status is set to idle first because the caller may have no guard
  // of its own.
  Componente().SetStatus(stNFSeIdle);
  throw EServicoNaoImplementado();
}

std::string TNFSeXProvider::ConverterXmlParaUTF8(const std::string& Xml) {
  // A text that declares UTF-8 is returned untouched, without a look at its bytes. Otherwise valid
  // UTF-8 is kept, other bytes are read as Latin-1, and the declaration is added, so that the text
  // and its declaration agree.
  if (qv::text::DeclaraUtf8(Xml)) return Xml;
  const std::string utf8 = qv::text::Utf8Valido(Xml) ? Xml : qv::text::Latin1ParaUtf8(Xml);
  return qv::text::ComDeclaracaoXml(utf8);
}

std::string TNFSeXProvider::TrocarQuebraDeLinha(const std::string& Texto, const std::string& NovaQuebra) {
  // A text of nothing but blanks has no markup to tidy and comes back unchanged.
  if (qv::text::Apara(Texto).empty()) return Texto;
  // A break inside a text with more than blanks (a note's lines, the municipality's own line break) is
  // part of that text: it stays, as character references, so the layout's CR LF arrives whole. The
  // breaks that only lay the markup out are the ones replaced.
  const auto noTexto = [&Texto](std::size_t i) {
    // Decides by the nearest brackets before the break. If the last one opens a tag, the break
    // sits inside that tag; if it closes one, the text up to the next tag is examined. With no
    // closing bracket before it, the break precedes the content and counts as layout.
    const std::size_t abre = Texto.rfind('<', i), fecha = Texto.rfind('>', i);
    if (fecha == std::string::npos || (abre != std::string::npos && abre > fecha)) return false;
    const std::size_t fim = std::min(Texto.find('<', i), Texto.size());
    // The whole run of text is examined and not just what is next to the break, so a break at the
    // edge of a filled text is kept too.
    for (std::size_t k = fecha + 1; k < fim; ++k)
      if (Texto[k] != ' ' && Texto[k] != '\t' && Texto[k] != '\r' && Texto[k] != '\n') return true;
    return false;
  };
  std::string r;
  r.reserve(Texto.size());
  for (std::size_t i = 0; i < Texto.size(); ++i) {
    const char c = Texto[i];
    if (c != '\r' && c != '\n') {
      r += c;
      continue;
    }
    // CR LF counts as one break. Within a filled text it becomes the two character references, 13
    // and then 10; between two elements the pair gives NovaQuebra once. The LF is skipped below so
    // that it is not handled a second time.
    const bool crlf = c == '\r' && i + 1 < Texto.size() && Texto[i + 1] == '\n';
    if (noTexto(i)) r += c == '\n' ? "&#10;" : crlf ? "&#13;&#10;" : "&#13;";
    else r += NovaQuebra;
    if (crlf) ++i;
  }
  return r;
}

// Works out the namespace declarations (NS) and the prefixes for the message (P1) and the RPS
// content (P2). With Prefixo ws, PrefixoTS tc, message and batch in namespace A and the RPS in B,
// NS declares ws for A and tc for B, P1 is "ws:" and P2 is "tc:". With neither prefix, NS declares
// the message's namespace as the default one and both prefixes stay empty.
TNFSeXProvider::Espacos TNFSeXProvider::EspacosDe(const TDocElement& Mensagem,
                                                                     const TDocElement& Lote) const {
  const auto& m = FConfigMsgDados;
  Espacos e;
  if (!Mensagem.xmlns.empty()) {
    if (!m.Prefixo.empty()) {
      e.NS = " xmlns:" + m.Prefixo + "=\"" + Mensagem.xmlns + "\"";
      e.P1 = m.Prefixo + ":";
    } else {
      e.NS = " xmlns=\"" + Mensagem.xmlns + "\"";
    }
  }
  const std::string& nsRps = m.XmlRps.xmlns;
  if (!nsRps.empty()) {
    if (nsRps != Lote.xmlns && (!m.Prefixo.empty() || !m.PrefixoTS.empty())) {
      if (!m.PrefixoTS.empty()) {
        e.NS += " xmlns:" + m.PrefixoTS + "=\"" + nsRps + "\"";
        e.P2 = m.PrefixoTS + ":";
      } else {
        // Reached with Prefixo set and PrefixoTS empty. The message's namespace, if there is one,
        // was declared under its prefix above, so the default is still free and xmlns is not
        // written twice in one tag.
        e.NS += " xmlns=\"" + nsRps + "\"";
      }
    } else if (!m.PrefixoTS.empty()) {
      e.P2 = m.PrefixoTS + ":";
    }
  }
  return e;
}

std::string TNFSeXProvider::RpsDaNota(TNotaFiscal& Nota, bool Assina, const std::string& P2) {
  // Turns a note into the piece that goes into a request, in a fixed order: write, tidy, sign,
  // save, adapt. Tidying comes ahead of signing because a signature covers the characters as they
  // stand. The saved file is thus the RPS on its own, signature included, and not the adapted form
  // returned.
  const auto& m = GetConfigMsgDados();
  const std::string idAttr = GetConfigAssinar().IncluirURI ? GetConfigGeral().Identificador : "ID";
  Nota.GerarXML();
  Nota.XmlRps = TrocarQuebraDeLinha(ConverterXmlParaUTF8(Nota.XmlRps), "");
  if (Assina) {
    // An RPS signing failure is not an error of the batch: it raises to the caller.
    VerificarValidadeCertificado();
    const std::string idAssinatura = GerarIdAssinatura(Nota.XmlRps, m.XmlRps.DocElemento, idAttr);
    Nota.XmlRps = Componente().SSL().Assinar(Nota.XmlRps, P2 + m.XmlRps.DocElemento, m.XmlRps.InfElemento, "", "",
                                             "", idAttr, idAssinatura);
  }
  GravarArquivoRps(Nota);
  // The declaration has to go first: AjustarRpsParaLote cuts up to the first closing bracket and
  // would take the declaration for the start tag.
  return AjustarRpsParaLote(qv::text::SemDeclaracaoXml(Nota.XmlRps));
}

bool TNFSeXProvider::VerificarLoteDeRps(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  // The tests do not stop at the first finding, so a missing batch number and a wrong count are
  // told together. MaxRps and MinRps must have been set by PrepararEmissao.
  const int n = static_cast<int>(notas.Count());
  if (Response.NumeroLote.empty()) AdicionarErro(Response, "X111");
  if (n < 1) AdicionarErro(Response, "X002");
  if (n > Response.MaxRps)
    AdicionarErro(Response, "X003",
                  std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
  // The minimum does not bind the unit mode. With a minimum of 3 and one note the error ends in
  // "(mínimo de 3 RPS). Quantidade atual: 1".
  if (n < Response.MinRps && Response.ModoEnvio != meUnitario)
    AdicionarErro(Response, "X005", std::to_string(Response.MinRps) + " RPS). Quantidade atual: " + std::to_string(n));
  return Response.Erros.Count() == 0;
}

void TNFSeXProvider::MontarLoteDeRps(TNFSeEmiteResponse& Response) {
  // Counts are not tested here, so VerificarLoteDeRps has to come first: without notes the request
  // would be wrapped around an empty list.
  auto& notas = Componente().NotasFiscais();

  const auto& m = GetConfigMsgDados();
  // What is neither synchronous nor unit takes the element of the asynchronous batch, the test
  // call included.
  const TDocElement& e = Response.ModoEnvio == meLoteSincrono ? m.LoteRpsSincrono
                         : Response.ModoEnvio == meUnitario   ? m.GerarNFSe
                                                              : m.LoteRps;
  const Espacos esp = EspacosDe(e, m.LoteRps);
  const auto& a = GetConfigAssinar();
  const bool lote = Response.ModoEnvio == meLoteAssincrono || Response.ModoEnvio == meLoteSincrono ||
                    Response.ModoEnvio == meTeste;
  // In the batch modes the Rps flag decides alone. In the unit mode RpsGerarNFSe needs Id
  // references as well; without them the RPS stays unsigned here, and AssinarPedidoEmite signs the
  // request whole.
  const bool assina =
      (a.Rps && lote) || (a.RpsGerarNFSe && Response.ModoEnvio == meUnitario && AssinaPartesPorId());
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) lista += RpsDaNota(notas[i], assina, esp.P2);

  const auto& ws = GetConfigWebServices();
  TNFSeParamsResponse p;
  // The pieces from which the layout's EmbrulharPedidoEmite makes the request. The attributes are
  // either empty or start with a blank, so they can be pasted behind a tag name without a test.
  p.Xml = TrocarQuebraDeLinha(lista, "");
  p.TagEnvio = e.DocElemento;
  p.Prefixo = esp.P1;
  p.Prefixo2 = esp.P2;
  p.NameSpace = esp.NS;
  // Repeats the declarations for layouts that set GerarNSLoteRps; for the others it is empty.
  p.NameSpace2 = m.GerarNSLoteRps ? esp.NS : std::string();
  p.IdAttr = GerarIdLote(Response.NumeroLote);
  // With the attribute name versao and a data version of 1.00 this gives a blank and
  // versao="1.00"; without an attribute name the version is left out.
  p.Versao = ws.AtribVerLote.empty() ? std::string() : " " + ws.AtribVerLote + "=\"" + ws.VersaoDados + "\"";
  EmbrulharPedidoEmite(Response, p);
}


void TNFSeXProvider::MontarSubstituicaoDeRps(TNFSeSubstituiNFSeResponse& Response) {
  // SubstituiNFSe fills PedCanc before the pipeline starts. Without it there is nothing to
  // substitute, so the notes are not even counted.
  if (Response.PedCanc.empty()) {
    AdicionarErro(Response, "X107");
    return;
  }
  auto& notas = Componente().NotasFiscais();
  const int n = static_cast<int>(notas.Count());
  if (n < 1) AdicionarErro(Response, "X002");
  // A substitution takes exactly one new note. The fixed limit in the detail completes the X003
  // text: "1 RPS) excedido. Quantidade atual: 3" for three notes.
  if (n > 1) AdicionarErro(Response, "X003", "1 RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (Response.Erros.Count() > 0) return;
  const auto& m = GetConfigMsgDados();
  const Espacos esp = EspacosDe(m.SubstituirNFSe, m.SubstituirNFSe);
  TNFSeParamsResponse p;
  // The new RPS gets its own signature when Id references are in use. The other case is met by
  // AssinarPedidoSubstituiNFSe, which looks at the same two settings.
  p.Xml = RpsDaNota(notas[0], GetConfigAssinar().RpsSubstituirNFSe && AssinaPartesPorId(), esp.P2);
  p.TagEnvio = m.SubstituirNFSe.DocElemento;
  p.Prefixo = esp.P1;
  p.Prefixo2 = esp.P2;
  p.NameSpace = esp.NS;
  // RPS number 12 gives Id="Sub_12" when the identifier is Id; characters other than digits are
  // dropped from the number. Without an identifier IdAttr stays empty.
  const auto& id = GetConfigGeral().Identificador;
  if (!id.empty())
    p.IdAttr = " " + id + "=\"Sub_" + qv::text::SoDigitos(notas[0].NFSe().IdentificacaoRps.Numero) + "\"";
  EmbrulharPedidoSubstituiNFSe(Response, p);
}

// Writes the settings as they are at the moment of the call, a section per settings object and a
// key per line, such as "NumMaxRpsEnviar = 50". The macros take the names from lists, so a member
// added to such a list shows up by itself, while the settings written out by hand need a line of
// their own.
std::string RetratoConfiguracoes(TNFSeXProvider& p) {
  std::string r;
  const auto linha = [&r](std::string_view chave, const std::string& valor) {
    r += std::string(chave) + " = " + valor + "\n";
  };
  const auto sn = [](bool b) { return std::string(b ? "sim" : "não"); };
  auto& g = p.GetConfigGeral();
  r += "[ConfigGeral]\n";
  // Any layout other than loABRASF is shown as loProprio.
  linha("Layout", g.Layout == loABRASF ? "loABRASF" : "loProprio");
  linha("ModoEnvio", std::to_string(static_cast<int>(g.ModoEnvio)));
  linha("UseCertificateHTTP", sn(g.UseCertificateHTTP));
  linha("Identificador", g.Identificador);
  linha("QuebradeLinha", g.QuebradeLinha);
  linha("NumMaxRpsGerar", std::to_string(g.NumMaxRpsGerar));
  linha("NumMaxRpsEnviar", std::to_string(g.NumMaxRpsEnviar));
  linha("NumMinRpsEnviar", std::to_string(g.NumMinRpsEnviar));
  linha("ConsultaSitLote", sn(g.ConsultaSitLote));
  linha("ConsultaLote", sn(g.ConsultaLote));
  linha("ConsultaPorFaixa", sn(g.ConsultaPorFaixa));
  linha("ConsultaPorFaixaPreencherNumNfseFinal", sn(g.ConsultaPorFaixaPreencherNumNfseFinal));
#define QV_LINHA_SERVICO(Nome) linha("Servicos." #Nome, sn(g.ServicosDisponibilizados().Nome));
  QV_NFSE_SERVICOS_DISPONIBILIZADOS(QV_LINHA_SERVICO)
#undef QV_LINHA_SERVICO
  auto& ws = p.GetConfigWebServices();
  r += "[ConfigWebServices]\n";
  linha("VersaoDados", ws.VersaoDados);
  linha("VersaoAtrib", ws.VersaoAtrib);
  linha("AtribVerLote", ws.AtribVerLote);
  auto& m = p.GetConfigMsgDados();
  r += "[ConfigMsgDados]\n";
  linha("Prefixo", m.Prefixo);
  linha("PrefixoTS", m.PrefixoTS);
  linha("DadosCabecalho", m.DadosCabecalho);
  linha("GerarNSLoteRps", sn(m.GerarNSLoteRps));
  linha("GerarPrestadorLoteRps", sn(m.GerarPrestadorLoteRps));
  linha("UsarNumLoteConsLote", sn(m.UsarNumLoteConsLote));
// Namespace, document element and inner element in one line; an empty part leaves its place
// between the bars empty.
#define QV_LINHA_MENSAGEM(Nome) \
  linha(#Nome, m.Nome.xmlns + " | " + m.Nome.DocElemento + " | " + m.Nome.InfElemento);
  QV_NFSE_MENSAGENS(QV_LINHA_MENSAGEM)
#undef QV_LINHA_MENSAGEM
  auto& a = p.GetConfigAssinar();
  r += "[ConfigAssinar]\n";
#define QV_LINHA_ASSINA(Nome) linha(#Nome, sn(a.Nome));
  QV_NFSE_ASSINAVEIS(QV_LINHA_ASSINA)
#undef QV_LINHA_ASSINA
  linha("IncluirURI", sn(a.IncluirURI));
  auto& s = p.GetConfigSchemas();
  r += "[ConfigSchemas]\n";
#define QV_LINHA_SCHEMA(Nome) linha(#Nome, s.Nome);
  QV_NFSE_SCHEMAS(QV_LINHA_SCHEMA)
#undef QV_LINHA_SCHEMA
  linha("Validar", sn(s.Validar));
  return r;
}

}  // namespace nfse::provider
