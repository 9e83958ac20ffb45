/*
 * Builds a new NF-e out of another document. TConstrutorNFe asks leave to replace the note being
 * typed, empties the note in assembly and fills its header; the caller then gives the origin and
 * the recipient, opens and closes each item, and lets Conclui work out the totals. The free
 * functions read what this needs from the company's configuration, the CFOP register and the stock
 * locations. The builder owns neither the note nor the object that answers its questions, so both
 * must outlive it.
 */
#include "fiscal/nfe/modelo/ConstrutorNFe.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/registro/AliquotasUF.h"
#include "fiscal/nfe/registro/SimplesIbsCbs.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "registers/CfopCliente.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

namespace {

// The pointer is handed out by reference, so the reader and the installer share one slot; null
// means that no answers are installed.
TRespostasMontagem*& Instaladas() {
  static TRespostasMontagem* r = nullptr;
  return r;
}

std::string UFEmpresa() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF"))) : std::string();
}

// Falls back to regime 1 without a connection and when TIPOIMPOSTO does not read as a number.
int RegimeEmpresa() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? qv::text::Estreito<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1), "TIPOIMPOSTO") : 1;
}

}  // namespace

// The person search of the note's recipients: the role its direction asks for, in the network.
std::unique_ptr<qv::core::TClasseBase> BuscaDestinatarios(const DataSet& dados) {
  auto busca = std::make_unique<qv::core::TClasseBase>("TPessoa");
  const auto tipo = InteiroCampo(dados, "TIPOOPERACAO");
  if (tipo == 0) busca->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"), {}, true);
  else if (tipo == 1) busca->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  busca->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
  return busca;
}

// Callers need no test for null: with nothing installed they get the answers for running without a
// window.
TRespostasMontagem& RespostasInstaladas() {
  static TRespostasSemJanela semJanela;
  return Instaladas() ? *Instaladas() : semJanela;
}

// The pointer is not owned: whoever installs it keeps it alive and takes it out with null, which
// brings the windowless answers back.
void InstalaRespostas(TRespostasMontagem* respostas) { Instaladas() = respostas; }

// ---------------------------------------------------------------- what a new note reads

int SerieNovaNFe(int regime) {
  // Regime 5 has a series that follows the company's external code: code 3 gives 922, and a code
  // that cannot be read counts as 0 and gives 919. For the other regimes -1 goes on to
  // GeraSerieNumero as it is.
  if (regime != 5) return -1;
  auto* dao = qv::core::TDAOConexao::Instancia();
  const int codigoEmpresa = dao ? qv::text::Estreito<int>(Variant(dao->CampoEmpresa("CODIGOEXTERNO")).TryInt64().value_or(0), "CODIGOEXTERNO") : 0;
  return codigoEmpresa + 919;
}

bool NumeraNovaNFe(qv::data::DataSet& dados, int regime) {
  const auto par = TNFe::GeraSerieNumero(SerieNovaNFe(regime));
  // par holds the series and then the number. A number of 1 ends here with false before either
  // column is written, so the header keeps what it had.
  if (par[1] == 1) return false;
  GravaCampo(dados, "SERIENOTA", Variant(par[0]));
  GravaCampo(dados, "NUMERONFE", Variant(par[1]));
  return true;
}

// The default CFOP travels apart from the other defaults, as the builder writes it only when the
// filtered CFOP list holds it; 0 means none.
PadroesNovaNFe LePadroesNovaNFe(std::int64_t& cfopPadrao) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  const auto& nfe = cfg.NFe();
  auto* dao = qv::core::TDAOConexao::Instancia();
  PadroesNovaNFe padroes;
  padroes.regime = RegimeEmpresa();
  padroes.ambiente = nfe.ambiente();
  // The company's clock, not the machine's: a note dated ahead of the state's time is refused.
  padroes.agora = dfe::Data(dfeAuxiliar::AgoraNaUF(UFEmpresa())).AsDateTime();
  padroes.observacao = nfe.observacaogeral();
  padroes.mensagemSimples = nfe.exibemensagpadraosupsimples() == "S";
  padroes.removeIcmsBcPisCofins = dao && qv::text::Apara(dao->CampoEmpresa("REMOVEICMSBCPISCOFINS")) == "S";
  padroes.versao = qv::os::Versao::Programa();
  padroes.usuario = qv::core::UsuarioLogado();
  cfopPadrao = nfe.codcfop();
  return padroes;
}

calc::Contexto ContextoCalculoNFe(const DadosDestinatarioNFe& d, std::optional<Currency>& aliquotaSimples,
                                  bool& permiteEditarBase) {
  calc::Contexto ctx;
  ctx.TipoImposto = RegimeEmpresa();
  ctx.EmpresaUF = UFEmpresa();
  const std::string uf = d.UFMaiuscula();
  // A recipient without a state is taken as being in the company's own, so the calculation sees
  // the same state on both sides.
  ctx.UFDestinatario = uf.empty() ? ctx.EmpresaUF : uf;
  ctx.TipoContribuente = d.Contribuinte();
  ctx.Aliquotas = AliquotasIcmsUF();
  ctx.IbsCbs = TabelasIbsCbs();
  if (calc::CrtDoRegime(ctx.TipoImposto) != 3) ctx.Simples = SimplesIbsCbsDaEmpresa();
  // Read once per note: without the rate the CSOSN 101/201/900 items would show and save no
  // credit, and without the flag a base the user typed would be computed over.
  if (!aliquotaSimples) {
    // The two references are the caller's memory between calls. The rate alone decides whether
    // they are read, so the two must be kept and passed as a pair.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
    aliquotaSimples = qv::data::Currency::FromDouble(cfg.NFe().aliquotasupersimples());
    permiteEditarBase = cfg.NFe().permiteeditarbasecalculo();
  }
  if (ctx.TipoImposto == 3) ctx.aliquotasupersimples = *aliquotaSimples;
  ctx.permiteeditarbasecalculo = permiteEditarBase;
  return ctx;
}

// The CFOP lists: the company's rows as the CFOP register gives them, and the combo's text.
void DefineListaCfopNFe(DataSet& cds) {
  static const std::pair<const char*, std::pair<qv::core::TFieldType, int>> kColunas[] = {
      {"CODIGO", {qv::core::ftInteger, 0}},        {"TIPO", {qv::core::ftString, 1}},
      {"MOVIMENTAESTOQUE", {qv::core::ftString, 1}}, {"CFOP", {qv::core::ftString, 5}},
      {"DESCRICAO", {qv::core::ftString, 500}},    {"OBSERVACAO", {qv::core::ftString, 500}},
      {"IDDESTINO", {qv::core::ftString, 1}},      {"ALTERAESTOQUE", {qv::core::ftString, 1}},
      {"TIPOOPERACAO", {qv::core::ftString, 1}},   {"NATUREZAOPERACAO", {qv::core::ftString, 60}},
      {"DESATIVAVALORAPROXTRIBUTO", {qv::core::ftString, 1}}, {"CFOPDESCRICAO", {qv::core::ftString, 600}},
      {"FIMVIGENCIA", {qv::core::ftDate, 0}}};
  cds.Close();
  cds.ClearFieldDefs();
  for (const auto& [campo, tipo] : kColunas) cds.AddFieldDef(campo, tipo.first, tipo.second);
  cds.CreateDataSet();
  cds.EmptyDataSet();
}

void CarregaCfopsNFe(DataSet& cfops, DataSet& cfopsItens) {
  if (cfops.FieldCount() == 0) DefineListaCfopNFe(cfops);
  if (cfopsItens.FieldCount() == 0) DefineListaCfopNFe(cfopsItens);
  // The company's list as this workstation keeps it: read from the server only when its version moved.
  qv::data::DataSet linhas;
  qv::registers::TCfopCliente::ComboGrid(linhas);
  qv::reports::TConsulta::ListaCfop(cfops, linhas);
  cfopsItens.EmptyDataSet();
  cfopsItens.CopyFrom(cfops);
}

void LeLocaisEstoqueNFe(DataSet& locais) {
  qv::core::TClasseBase local("TLocalEstoque");
  local.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (!locais.HasFields()) local.CriaCamposCDS(locais, true);
  local.BDToClientDataset(locais);
}

bool LocalEstoquePrincipalNFe(DataSet& locais, DataSet& dados) {
  if (locais.IsEmpty() || !locais.Active()) LeLocaisEstoqueNFe(locais);
  if (locais.Locate("PRINCIPAL", {Variant("S")})) {
    GravaCampo(dados, "LOCALESTOQUE", locais.FieldByName("CODIGO").Value());
    return true;
  }
  // 0 replaces whatever location the header had, and false lets the caller warn.
  GravaCampo(dados, "LOCALESTOQUE", Variant(0));
  return false;
}

// ---------------------------------------------------------------- the protocol

TConstrutorNFe::TConstrutorNFe(TipoOrigemNFe tipo, std::string espera, TNFeEmMontagem& nota,
                               TRespostasMontagem& respostas)
    : nota_(&nota), respostas_(&respostas), tipo_(tipo), espera_(std::move(espera)) {
  // The user is asked before the building: a note being typed on the open NF-e window is lost only
  // when the user agrees.
  if (!respostas_->LiberaNotaEmDigitacao()) return;
  // Set only after the user agreed: the destructor reads dados_ to know whether there is a wait
  // notice to take down.
  dados_ = &nota;
  MostraEspera();
  auto& m = nota;
  m.origem = tipo;
  // The note object belongs to the caller and may hold an earlier building, so its leftovers are
  // cleared before the new header is written.
  m.codigosOrigem.clear();
  m.destinatario = {};
  m.pessoa.Close();
  m.estoqueFixo = false;
  m.CriaDataSets();
  m.EsvaziaDataSets();
  try {
    CarregaCfopsNFe(m.cdsComboCFOP, m.cdsComboCFOPItens);
    std::int64_t cfopPadrao = 0;
    PreencheCabecalhoNovo(m, LePadroesNovaNFe(cfopPadrao));
    auto* dao = qv::core::TDAOConexao::Instancia();
    // The lists are filtered for the header just written and a recipient still empty; Destinatario
    // filters them again once the party is known. Only then can the default CFOP be looked up
    // among the allowed ones, and the two CFOP rules run after it so that they see the chosen
    // value.
    FiltraCfopsNFe(m.cdsDados, m.cdsComboCFOP, m.cdsComboCFOPItens, m.destinatario, UFEmpresa(),
                   dao ? dao->CampoEmpresa("CNPJ") : std::string());
    if (cfopPadrao != 0 && m.cdsComboCFOP.Locate("CODIGO", {Variant(cfopPadrao)}))
      GravaCampo(m.cdsDados, "CODCFOP", Variant(cfopPadrao));
    RegraCfopNatureza(m.cdsDados, m.cdsComboCFOP);
    RegraCfopSaida(m.cdsDados, m.cdsComboCFOP);
    if (!LocalEstoquePrincipalNFe(m.cdsLocalEstoque, m.cdsDados)) Avisa(kSemLocalEstoquePrincipal);
  } catch (...) {
    // A constructor that throws never reaches its destructor, so the notice has to be taken down
    // here.
    EscondeEspera();
    throw;
  }
}

calc::Cabecalho TConstrutorNFe::Cabecalho() const {
  calc::Cabecalho c = CabecalhoDaLinha(nota_->cdsDados);
  c.INDIEDEST = IndIEDestinatarioNFe(nota_->cdsDados, nota_->cdsComboCFOP, nota_->destinatario);
  return c;
}

calc::Contexto TConstrutorNFe::Contexto() {
  return ContextoCalculoNFe(nota_->destinatario, aliquotaSimples_, permiteEditarBase_);
}

TConstrutorNFe::~TConstrutorNFe() {
  if (dados_) EscondeEspera();
}

void TConstrutorNFe::Origem(std::int64_t codigo) { Origens({codigo}); }

void TConstrutorNFe::Origens(const std::vector<std::int64_t>& codigos) {
  nota_->codigosOrigem = codigos;
  auto& dados = dados_->cdsDados;
  // The note's origin columns (NFEVIA…, one per kind the table knows) say no, the builder's own kind's
  // says yes; a kind with no column of its own is known by its marks on its documents alone.
  const std::string_view prefixo = "NFEVIA";
  for (int i = 0; i < dados.FieldCount(); ++i) {
    const std::string campo = dados.Fields(i).FieldName();
    if (campo.starts_with(prefixo))
      GravaCampo(dados, campo, Variant(tipo_ && tipo_->marcaNaNota && campo == tipo_->marcaNaNota ? "S" : "N"));
  }
}

bool TConstrutorNFe::Destinatario(std::int64_t codigoExterno) {
  qv::data::DataSet lido;
  // A code of zero or less leaves lido closed, which the overload treats as a recipient not found:
  // it warns and returns false.
  if (codigoExterno > 0) LeDestinatario(codigoExterno, lido);
  return Destinatario(lido);
}

void TConstrutorNFe::LeDestinatario(std::int64_t codigoExterno, qv::data::DataSet& lido) {
  // The calling document chose its party already, whatever the person's role:
  // its whole row is read here and handed over as the recipient.
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  pessoa.SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  pessoa.CriaCamposCDS(lido, true);
  pessoa.BDToClientDataset(lido);
}

bool TConstrutorNFe::Destinatario(const qv::data::DataSet& lido) {
  if (lido.RecordCount() > 1)
    throw qv::core::AppError("Leitura de Registro retornou mais de um registro chave!", "Linhas múltiplas!");
  const bool achou = lido.Active() && lido.RecordCount() == 1;
  if (achou) {
    // The row is copied because lido is const and its cursor cannot be moved onto the record.
    qv::data::DataSet linha;
    linha.CopyFrom(lido, true);
    auto& m = *nota_;
    linha.First();
    GravaDestinatario(m.cdsDados, linha);
    m.pessoa.CopyFrom(linha, true);
    m.pessoa.First();
    m.destinatario = LeDadosDestinatario(linha);
    auto* dao = qv::core::TDAOConexao::Instancia();
    FiltraCfopsNFe(m.cdsDados, m.cdsComboCFOP, m.cdsComboCFOPItens, m.destinatario, UFEmpresa(),
                   dao ? dao->CampoEmpresa("CNPJ") : std::string());
  } else {
    Avisa("Atenção\nDestinatário não encontrado");
  }
  // A row found is not enough: the header must also have ended up with a positive CODDESTINATARIO.
  return achou && InteiroCampo(dados_->cdsDados, "CODDESTINATARIO") > 0;
}

void TConstrutorNFe::NovoItem() { NovoItemNFe(*dados_); }

// Header and context are built anew for each item, so a change of recipient or CFOP counts from
// the next item on, while the two configuration values are read once.
void TConstrutorNFe::FechaItem() { FechaItemNFe(*dados_, nota_->cdsComboCFOPItens, Cabecalho(), Contexto()); }

void TConstrutorNFe::Conclui() {
  auto& d = *dados_;
  // The last item may still be open, so it is posted before the totals. The CFOP rules come next
  // because they may change the header that Cabecalho then reads.
  PostaEdicao(d.cdsItens);
  d.cdsItens.First();
  RegraCfopSaida(d.cdsDados, nota_->cdsComboCFOP);
  RegraCfopNatureza(d.cdsDados, nota_->cdsComboCFOP);
  const auto cab = Cabecalho();
  const std::string aviso = CalculaTotaisDataSets(d.cdsDados, d.cdsItens, Contexto(), cab.INDIEDEST);
  if (!aviso.empty()) Avisa(aviso);
}

void TConstrutorNFe::Avisa(const std::string& texto) {
  // The notice is down while the message shows and goes up again afterwards, as the building is
  // still running.
  EscondeEspera();
  respostas_->Avisa(texto);
  MostraEspera();
}

void TConstrutorNFe::EscondeEspera() { respostas_->Espera(false, {}); }
void TConstrutorNFe::MostraEspera() { respostas_->Espera(true, espera_); }

}  // namespace qv::nfe
