/*
 * Prepares the slip engine for one bank and beneficiary, and answers code lists from a bank's rule
 * table. A driver made with an account reads the account and its slip settings, picks the table
 * from them and later fills the engine through PreparaMotor; for stored slips,
 * ConfiguraBancoBoleto and ConfiguraCedenteBoleto take the same data from the first slip. On both
 * paths the bank goes in before the beneficiary, whose wallet variation may come from the bank.
 * Engine, account, settings and the last number read share one state object, which a driver made
 * only for the lists does not have.
 */
#include "finance/boletos/BoletoUtil.h"

#include <charconv>
#include <filesystem>

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/impressao/BoletoFCPdf.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::finance::boletos {

using qv::boleto::TTipoOcorrencia;
using enum qv::boleto::TTipoOcorrencia;
using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;

namespace configuracao_boleto_detail {

// The logged company as the slips' beneficiary: its name (cut to 30 for stored slips), document and
// address. A document of 11 digits is a person's.
void CedenteDaEmpresa(qv::boleto::TCedente& c, bool nomeCurto) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  auto empresa = [&](const char* campo) { return dao ? dao->CampoEmpresa(campo) : std::string(); };
  c.Nome = nomeCurto ? empresa("RAZAO").substr(0, 30) : empresa("RAZAO");
  const std::string cnpj = API::RetornaCnpjMervo(empresa("CNPJ"));
  c.TipoInscricao =
      API::RemoveMascara(cnpj).size() == 11 ? qv::boleto::TPessoaBoleto::pFisica : qv::boleto::TPessoaBoleto::pJuridica;
  if (!cnpj.empty()) c.SetCNPJCPF(cnpj);
  c.UF = empresa("UF");
  c.Logradouro = empresa("ENDERECO");
  c.NumeroRes = empresa("NUMERO");
  c.Complemento = empresa("COMPLEMENTO");
  c.Bairro = empresa("BAIRRO");
  c.Cidade = empresa("CIDADE");
  c.CEP = std::string(qv::text::Apara(API::RemoveMascara(empresa("CEP"))));
}

// The wallet variation the settings give, or the one the account's bank takes without one.
std::string Modalidade(std::int64_t variacao, const qv::boleto::TBancoBoleto& banco) {
  // A variation of 19 gives "19"; zero or a negative one falls to the bank's default, so the bank
  // must already be set on the engine when this is called.
  return variacao > 0 ? std::to_string(variacao) : banco.BancoClass().ModalidadePadraoConta();
}

// A bank the driver cannot serve would store slips without a bank and number: refused naming the bank
// (or its absence) and where an account's bank is set.
[[noreturn]] void BancoSemBoleto(const std::string& compensacao, const std::string& nome) {
  if (qv::text::Apara(compensacao).empty())
    throw qv::core::AppError("Conta sem banco para boletos.",
                             "Informe o banco da conta em Cadastro › Contas (Conta Bancária › Banco).");
  const std::string banco = nome.empty() ? compensacao : compensacao + " - " + nome;
  throw qv::core::AppError("Banco " + banco + " não suportado para boletos.",
                           "Escolha na conta (Cadastro › Contas) um dos bancos que emitem boletos.");
}

// The first slip speaks for the whole list when bank and beneficiary are set, so callers must pass
// slips of one bank and one account. An empty list or a null first entry is refused.
const TClasseBase& PrimeiroBoleto(const qv::core::TListaObjetos& boletos) {
  if (boletos.empty() || !boletos.front()) throw qv::core::AppError("Nenhum boleto informado.");
  return *boletos.front();
}

}  // namespace configuracao_boleto_detail

using namespace configuracao_boleto_detail;

// Made without an account, only the lists answer, from the base table. e_ stays null, so Motor,
// Conta and Configuracao must not be called until UsaConta has supplied the records.
TBoletoUtil::TBoletoUtil() : regras_(&qv::boleto::RegrasContaPadrao()) {}

TBoletoUtil::TBoletoUtil(qv::boleto::TTipoCobranca pBanco, std::string_view pCnab)
    : regras_(&qv::boleto::RegrasContaDoTipo(pBanco, pCnab == "240")), layout240_(pCnab == "240") {}

// The account's bank and its settings' layout pick the bank's table; a bank that issues no slips keeps the
// base's lists (its generation is refused naming the bank, ConfiguraBancoConta).
void TBoletoUtil::RegrasDaConta() {
  layout240_ = e_->configuracao->GetCampo("CNAB").AsString() == "240";
  // Uses the same conversion as ConfiguraBancoConta, so the lists shown and the bank set on the
  // engine come from one clearing code. Account and settings must both be loaded before this runs.
  regras_ = &qv::boleto::RegrasContaDoTipo(
      TBoletoController::ConverteCompensacaoToTipoCobranca(e_->conta->GetCampo("COMPENSACAO").AsString()),
      layout240_);
}

CodigosModuloBancario TBoletoUtil::EspecieTitulo() const { return regras_->especies; }
CodigosModuloBancario TBoletoUtil::TipoMora() const { return regras_->mora; }
CodigosModuloBancario TBoletoUtil::TipoMulta() const { return regras_->multa; }
CodigosModuloBancario TBoletoUtil::TipoCarteira() const { return regras_->carteira; }
CodigosModuloBancario TBoletoUtil::TipoDesconto() const { return regras_->desconto; }
CodigosModuloBancario TBoletoUtil::TipoCobranca() const { return regras_->cobranca; }
std::string TBoletoUtil::InfCarteira() const { return regras_->infCarteira; }
std::string TBoletoUtil::InfDesconto() const { return regras_->infDesconto; }
std::string TBoletoUtil::InfMulta() const { return regras_->infMulta; }
std::string TBoletoUtil::InfMora() const { return regras_->infMora; }

CodigosModuloBancario TBoletoUtil::TipoOcorrencia() const {
  CodigosModuloBancario r;
  // Some banks offer the engine's own remittance list: the code is the enum's ordinal as text,
  // from "0" up, so reordering TTipoOcorrencia would change what the codes offered here mean.
  if (regras_->listaOcorrenciasDoMotor) {
    for (int i = 0; i < qv::boleto::kQtdTiposOcorrenciaRemessa; ++i)
      r.emplace_back(std::to_string(i), qv::text::Maiusculas(qv::boleto::DescricaoTipoOcorrenciaRemessa(
                                            static_cast<TTipoOcorrencia>(i))));
    return r;
  }
  // Unlisted movements are left out of the choice, yet GetTipoOcorrenciaRemessa still finds them,
  // so an account already set to one goes on working.
  for (const auto& m : regras_->movimentos)
    if (m.listado) r.emplace_back(m.codigo, m.descricao);
  return r;
}

TTipoOcorrencia TBoletoUtil::GetTipoOcorrenciaRemessa(std::string_view codigo) const {
  std::string chave;
  // Numeric codes are reduced to their plain number before the lookup: "01" and " 1 " both become
  // "1", so the table must hold codes without leading zeros.
  if (regras_->movimentoNumerico) {
    const auto texto = qv::text::Apara(codigo);
    long long n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The parse must use up the whole text: "1A" reads a 1 but stops before the A and is refused,
    // as are an empty code and a number too large.
    if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
      throw qv::core::AppError("Configuração do boleto inválida: Código de Movimento Remessa = " +
                               std::string(codigo));
    chave = std::to_string(n);
  } else {
    chave = qv::text::Maiusculas(codigo);
  }
  for (const auto& m : regras_->movimentos)
    if (m.codigo == chave) return m.tipo;
  if (regras_->recusaMovimentoDesconhecido)
    throw qv::core::AppError("Código de Movimento Remessa inválido para o " + std::string(regras_->nome) + ": " + chave);
  // For the banks that do not refuse an unknown code, it counts as plain registration, which also
  // gives the title a write-off date in PreencheTitulo.
  return toRemessaRegistrar;
}

// ---- the driver's set-up with an account ----

TBoletoUtil::TBoletoUtil(std::int64_t pCodConta) : regras_(&qv::boleto::RegrasContaPadrao()), e_(std::make_unique<Estado>()) {
  CriaDiretorios();
  e_->motor.DirArqRemessa = (qv::os::InstallRoot::Boleto() / "Remessa").string() + "/";
  CarregaConta(pCodConta);
}

// Defined here, where Estado's header is included: unique_ptr needs the complete type to delete
// it.
TBoletoUtil::~TBoletoUtil() = default;

// Each folder only when its parent is there; a missing install root leaves them all uncreated.
void TBoletoUtil::CriaDiretorios() {
  const auto raiz = qv::os::InstallRoot::Boleto();
  // create_directory makes one level only, so "Logos" has to come before "Logos/Colorido". With
  // the error_code form a failure does not throw, and a folder that already exists is no error.
  for (const char* pasta : {"Logos", "Logos/Colorido", "Retorno", "PDF", "Remessa", "TMP"}) {
    std::error_code erro;
    std::filesystem::create_directory(raiz / pasta, erro);
  }
}

// Links printout and engine both ways, so it must run before a PDF or a printout is asked for.
// Both objects live in the driver's state, so the pointers hold as long as that state does.
void TBoletoUtil::ConfiguraRelatorio(int pLayOut) {
  auto& fc = e_->impressao;
  fc.SetMotorBoleto(&e_->motor);
  e_->motor.SetBoletoFC(&fc);
  fc.SetDirLogo((qv::os::InstallRoot::Boleto() / "Logos" / "Colorido").string());
  fc.LayOut = static_cast<qv::boleto::TBolLayOut>(pLayOut);
  fc.MostrarProgresso = false;
}

qv::boleto::TMotorBoleto& TBoletoUtil::Motor() { return e_->motor; }

TClasseBase& TBoletoUtil::Configuracao() { return *e_->configuracao; }

TClasseBase& TBoletoUtil::Conta() { return *e_->conta; }

// The account and its slip settings travel in one request.
void TBoletoUtil::CarregaConta(std::int64_t pCodConta) {
  qv::core::EmUmPedido([&] {
    e_->conta->Read(std::to_string(pCodConta));
    e_->configuracao->SetFiltro("CODCONTA", qv::core::tcIgual, Variant(pCodConta));
    e_->configuracao->Read();
  });
  if (Int(e_->configuracao->GetCampo("CODIGO")) <= 0)
    API::raiseException("Erro ao ler configurações",
                        "Não foi possível localizar as configurações necessárias ao boleto nesta conta.");
  // Keeps the number as read from the database, apart from the field that GeraNossoNumero moves;
  // GeraBoleto sends this one to detect numbers given out elsewhere.
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
  RegrasDaConta();
}

void TBoletoUtil::PreparaMotor() {
  // Bank first: ConfiguraCedenteConta asks the engine's bank for the default wallet variation.
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
}

// Takes ownership of records the caller already holds instead of reading them. Neither may be
// null, and references got earlier from Conta or Configuracao end here.
void TBoletoUtil::UsaConta(std::unique_ptr<TClasseBase> conta, std::unique_ptr<TClasseBase> configuracao) {
  if (!e_) e_ = std::make_unique<Estado>();
  e_->conta = std::move(conta);
  e_->configuracao = std::move(configuracao);
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
  RegrasDaConta();
}

void TBoletoUtil::ConfiguraBancoConta() {
  const std::string compensacao = e_->conta->GetCampo("COMPENSACAO").AsString();
  const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(compensacao);
  if (tipo == qv::boleto::TTipoCobranca::cobNenhum)
    BancoSemBoleto(compensacao, e_->conta->GetCampo("NOMEBANCO").AsString());
  e_->motor.Banco().SetTipoCobranca(tipo);
}

void TBoletoUtil::ConfiguraCedenteConta() {
  auto& c = e_->motor.Cedente();
  const auto& cfg = *e_->configuracao;
  CedenteDaEmpresa(c, false);
  // The settings hold enum ordinals, cast without a range check, so the order of TCaracTitulo and
  // TTipoCarteira is part of the stored data.
  c.CaracTitulo = static_cast<qv::boleto::TCaracTitulo>(Int(cfg.GetCampo("TIPOCOBRANCA")));
  c.TipoCarteira = static_cast<qv::boleto::TTipoCarteira>(Int(cfg.GetCampo("TIPOCARTEIRA")));
  c.Convenio = cfg.GetCampo("CODIGOCONVENIO").AsString();
  c.CodigoCedente = cfg.GetCampo("CODIGOCEDENTE").AsString();
  c.CodigoTransmissao = cfg.GetCampo("CODIGOTRANSMISSAO").AsString();
  c.SetAgencia(e_->conta->GetCampo("NUMEROAGENCIA").AsString());
  c.AgenciaDigito = e_->conta->GetCampo("DIGITOAGENCIA").AsString();
  c.SetConta(e_->conta->GetCampo("NUMEROCONTA").AsString());
  c.ContaDigito = e_->conta->GetCampo("DIGITOCONTA").AsString();
  c.Modalidade = Modalidade(Int(cfg.GetCampo("VARIACAO")), e_->motor.Banco());
  // Any other setting means the customer issues, as "S" does.
  const std::string gera = qv::text::Maiusculas(cfg.GetCampo("GERANOSSONUMERO").AsString());
  using enum qv::boleto::TResponEmissao;
  c.ResponEmissao = gera == "N"   ? tbBancoEmite
                    : gera == "R" ? tbBancoReemite
                    : gera == "X" ? tbBancoNaoReemite
                                  : tbCliEmite;
}

void TBoletoUtil::ConfiguraBancoBoleto(const qv::core::TListaObjetos& pListaBoleto) {
  if (!e_) e_ = std::make_unique<Estado>();
  const std::string compensacao = PrimeiroBoleto(pListaBoleto).GetCampo("COMPENSACAO").AsString();
  const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(compensacao);
  if (tipo == qv::boleto::TTipoCobranca::cobNenhum)
    BancoSemBoleto(compensacao, PrimeiroBoleto(pListaBoleto).GetCampo("BANCO").AsString());
  // The bank class brings the layout versions its files go in (Sicoob's 81 and 40).
  e_->motor.Banco().SetTipoCobranca(tipo);
}

void TBoletoUtil::ConfiguraCedenteBoleto(const qv::core::TListaObjetos& pListaBoleto) {
  if (!e_) e_ = std::make_unique<Estado>();
  const auto& b = PrimeiroBoleto(pListaBoleto);
  auto& c = e_->motor.Cedente();
  // Name, document and address are the logged company's at this moment; agency, account and
  // agreement below are those stored with the slip.
  CedenteDaEmpresa(c, true);
  // The stored ordinals are taken as they are.
  c.CaracTitulo = static_cast<qv::boleto::TCaracTitulo>(Int(b.GetCampo("TIPOCOBRANCA")));
  c.TipoCarteira = static_cast<qv::boleto::TTipoCarteira>(Int(b.GetCampo("TIPOCARTEIRA")));
  c.Convenio = b.GetCampo("CODIGOCONVENIO").AsString();
  c.CodigoCedente = b.GetCampo("CODIGOCEDENTE").AsString();
  c.CodigoTransmissao = b.GetCampo("CODIGOTRANSMISSAO").AsString();
  c.DigitoVerificadorAgenciaConta = "0";
  c.SetAgencia(b.GetCampo("AGENCIA").AsString());
  c.AgenciaDigito = b.GetCampo("DIGITOAGENCIA").AsString();
  c.SetConta(b.GetCampo("CONTA").AsString());
  c.ContaDigito = b.GetCampo("DIGITOCONTA").AsString();
  // ConfiguraBancoBoleto must have run first, as the default variation comes from the engine's
  // bank. MODALIDADE holds the settings' variation as GravaBoletos stored it, zero included.
  c.Modalidade = Modalidade(Int(b.GetCampo("MODALIDADE")), e_->motor.Banco());
  c.ResponEmissao = static_cast<qv::boleto::TResponEmissao>(Int(b.GetCampo("RESPONSAVELEMISSAO")));
}

// The banks an account issues slips in are the engine's offered kinds: one map, the engine's.
qv::boleto::TTipoCobranca TBoletoController::ConverteCompensacaoToTipoCobranca(std::string_view pCompensacao) {
  const auto texto = qv::text::Apara(pCompensacao);
  // "001" becomes 1 and goes to the engine's map; an empty text, "1x" or a number too large for
  // int gives cobNenhum instead of an error.
  int n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (erro != std::errc() || fim != texto.data() + texto.size() || texto.empty()) return qv::boleto::TTipoCobranca::cobNenhum;
  return qv::boleto::TipoCobrancaOfertado(n);
}

}  // namespace qv::finance::boletos
