// The driver with an account: its set-up, the numbering and filling of the slips and their storage.
#include <charconv>
#include <filesystem>
#include <cmath>

#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "bankslips/impressao/REVuRirovuFCFortes.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::finance::boletos {

using qv::boleto::TZIRoTipoOcorrencia;
using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;
using enum qv::boleto::TZIRoTipoOcorrencia;


namespace {

// rate % of an amount, rounded once by the ABNT rule.
Currency Percentual(Currency taxa, Currency valor) {
  return Currency::ArredondaAbnt(static_cast<qv::data::Int128>(taxa.Raw()) * valor.Raw(),
                                 static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala * 100);
}

int DiasDoMes(Date d) {
  const Date primeiro(d.Ano(), d.Mes(), 1);
  const Date proximo = d.Mes() == 12 ? Date(d.Ano() + 1, 1, 1) : Date(d.Ano(), d.Mes() + 1, 1);
  return static_cast<int>(proximo.Serial() - primeiro.Serial());
}

// The logged company as the slips' beneficiary: its name (cut to 30 for stored slips), document and
// address. A document of 11 digits is a person's.
void CedenteDaEmpresa(qv::boleto::TZIRoCedente& c, bool nomeCurto) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  auto empresa = [&](const char* campo) { return dao ? dao->CampoEmpresa(campo) : std::string(); };
  c.Nome = nomeCurto ? empresa("RAZAO").substr(0, 30) : empresa("RAZAO");
  const std::string cnpj = API::RetornaCnpjMervo(empresa("CNPJ"));
  c.TipoInscricao = API::RemoveMascara(cnpj).size() == 11 ? qv::boleto::TZIRoPessoa::pFisica
                                                          : qv::boleto::TZIRoPessoa::pJuridica;
  if (!cnpj.empty()) c.SetCNPJCPF(cnpj);
  c.UF = empresa("UF");
  c.Logradouro = empresa("ENDERECO");
  c.NumeroRes = empresa("NUMERO");
  c.Complemento = empresa("COMPLEMENTO");
  c.Bairro = empresa("BAIRRO");
  c.Cidade = empresa("CIDADE");
  c.CEP = std::string(qv::text::Apara(API::RemoveMascara(empresa("CEP"))));
}

// The wallet variation a bank takes when the settings give none.
std::string ModalidadePadrao(qv::boleto::TZIRoTipoCobranca tipo) {
  using enum qv::boleto::TZIRoTipoCobranca;
  return tipo == cobBancoDoBrasil ? "35" : tipo == cobSantander ? "101" : tipo == cobBancoob ? "01" : "";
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

// A code the engine cannot take is refused naming the setting, before anything is written.
[[noreturn]] void Invalida(const char* legenda, const std::string& valor) {
  throw qv::core::AppError("Configuração do boleto inválida: " + std::string(legenda) + " = " + valor);
}

}  // namespace

TBoletoUtil::TBoletoUtil(const TVarianteBoleto& v) : v_(v) {}

TBoletoUtil::TBoletoUtil(const TVarianteBoleto& v, std::int64_t pCodConta) : v_(v), e_(std::make_unique<Estado>()) {
  CriaDiretorios();
  e_->motor.DirArqRemessa = (qv::os::InstallRoot::Boleto() / "Remessa").string() + "/";
  CarregaConta(pCodConta);
}

// Each folder only when its parent is there; a missing install root leaves them all uncreated.
void TBoletoUtil::CriaDiretorios() {
  const auto raiz = qv::os::InstallRoot::Boleto();
  for (const char* pasta : {"Logos", "Logos/Colorido", "Retorno", "PDF", "Remessa", "TMP"}) {
    std::error_code erro;
    std::filesystem::create_directory(raiz / pasta, erro);
  }
}

void TBoletoUtil::ConfiguraRelatorio(int pLayOut) {
  auto& fc = e_->impressao;
  fc.SetREVuRirovu(&e_->motor);
  e_->motor.SetREVuRirovuFC(&fc);
  fc.SetDirLogo((qv::os::InstallRoot::Boleto() / "Logos" / "Colorido").string());
  fc.LayOut = static_cast<qv::boleto::TZIRoBolLayOut>(pLayOut);
  fc.MostrarProgresso = false;
}

std::vector<std::string> TBoletoUtil::GeraPDFBoletosGerados(int pLayOut) {
  ConfiguraRelatorio(pLayOut);
  std::vector<std::string> arquivos;
  if (!e_->titulos) return arquivos;
  for (const auto& titulo : *e_->titulos) {
    e_->impressao.SetNomeArquivo(
        (qv::os::InstallRoot::Boleto() / "PDF" / ("Boleto" + titulo->GetCampo("CODIGO").AsString() + ".PDF")).string());
    arquivos.push_back(e_->motor.GerarPDF());
  }
  return arquivos;
}

void TBoletoUtil::ImprimeBoletosGerados(int pLayOut) {
  GeraPDFBoletosGerados(pLayOut);
  e_->motor.Imprimir();
}

TBoletoUtil::~TBoletoUtil() = default;

qv::boleto::TREVuRirovu& TBoletoUtil::Motor() { return e_->motor; }
TClasseBase& TBoletoUtil::Configuracao() { return *e_->configuracao; }
TClasseBase& TBoletoUtil::Conta() { return *e_->conta; }

// The account and its slip settings travel in one request.
void TBoletoUtil::CarregaConta(std::int64_t pCodConta) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  const bool lote = dao && dao->AbreTransacaoConsulta();
  try {
    e_->conta->Read(std::to_string(pCodConta));
    e_->configuracao->SetFiltro("CODCONTA", qv::core::tcIgual, Variant(pCodConta));
    e_->configuracao->Read();
    if (lote) dao->CommitTransacaoConsulta();
  } catch (...) {
    if (lote) dao->CommitTransacaoConsulta();
    throw;
  }
  if (Int(e_->configuracao->GetCampo("CODIGO")) <= 0)
    API::raiseException("Erro ao ler configurações",
                        "Não foi possível localizar as configurações necessárias ao boleto nesta conta.");
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
}

void TBoletoUtil::PreparaMotor() {
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
}

void TBoletoUtil::UsaConta(std::unique_ptr<TClasseBase> conta, std::unique_ptr<TClasseBase> configuracao) {
  if (!e_) e_ = std::make_unique<Estado>();
  e_->conta = std::move(conta);
  e_->configuracao = std::move(configuracao);
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
}

void TBoletoUtil::ConfiguraBancoConta() {
  const std::string compensacao = e_->conta->GetCampo("COMPENSACAO").AsString();
  const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(compensacao);
  if (tipo == qv::boleto::TZIRoTipoCobranca::cobNenhum)
    BancoSemBoleto(compensacao, e_->conta->GetCampo("NOMEBANCO").AsString());
  e_->motor.Banco().SetTipoCobranca(tipo);
}

void TBoletoUtil::ConfiguraCedenteConta() {
  auto& c = e_->motor.Cedente();
  const auto& cfg = *e_->configuracao;
  CedenteDaEmpresa(c, false);
  c.CaracTitulo = static_cast<qv::boleto::TZIRoCaracTitulo>(Int(cfg.GetCampo("TIPOCOBRANCA")));
  c.TipoCarteira = static_cast<qv::boleto::TZIRoTipoCarteira>(Int(cfg.GetCampo("TIPOCARTEIRA")));
  c.Convenio = cfg.GetCampo("CODIGOCONVENIO").AsString();
  c.CodigoCedente = cfg.GetCampo("CODIGOCEDENTE").AsString();
  c.CodigoTransmissao = cfg.GetCampo("CODIGOTRANSMISSAO").AsString();
  c.SetAgencia(e_->conta->GetCampo("NUMEROAGENCIA").AsString());
  c.AgenciaDigito = e_->conta->GetCampo("DIGITOAGENCIA").AsString();
  c.SetConta(e_->conta->GetCampo("NUMEROCONTA").AsString());
  c.ContaDigito = e_->conta->GetCampo("DIGITOCONTA").AsString();
  const auto variacao = Int(cfg.GetCampo("VARIACAO"));
  c.Modalidade = variacao > 0 ? std::to_string(variacao) : ModalidadePadrao(e_->motor.Banco().TipoCobranca());
  // Any other setting means the customer issues, as "S" does.
  const std::string gera = qv::text::Maiusculas(cfg.GetCampo("GERANOSSONUMERO").AsString());
  using enum qv::boleto::TZIRoResponEmissao;
  c.ResponEmissao = gera == "N" ? tbBancoEmite : gera == "R" ? tbBancoReemite : gera == "X" ? tbBancoNaoReemite
                                                                                           : tbCliEmite;
}

namespace {
const TClasseBase& PrimeiroBoleto(const qv::core::TListaObjetos& boletos) {
  if (boletos.empty() || !boletos.front()) throw qv::core::AppError("Nenhum boleto informado.");
  return *boletos.front();
}
}  // namespace

void TBoletoUtil::ConfiguraBancoBoleto(const qv::core::TListaObjetos& pListaBoleto) {
  if (!e_) e_ = std::make_unique<Estado>();
  const std::string compensacao = PrimeiroBoleto(pListaBoleto).GetCampo("COMPENSACAO").AsString();
  const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(compensacao);
  if (tipo == qv::boleto::TZIRoTipoCobranca::cobNenhum)
    BancoSemBoleto(compensacao, PrimeiroBoleto(pListaBoleto).GetCampo("BANCO").AsString());
  auto& banco = e_->motor.Banco();
  banco.SetTipoCobranca(tipo);
  // Sicoob's files of the slips already issued go in the layout versions it takes.
  if (tipo == qv::boleto::TZIRoTipoCobranca::cobBancoob) {
    banco.SetLayoutVersaoArquivo(81);
    banco.SetLayoutVersaoLote(40);
  }
}

void TBoletoUtil::ConfiguraCedenteBoleto(const qv::core::TListaObjetos& pListaBoleto) {
  if (!e_) e_ = std::make_unique<Estado>();
  const auto& b = PrimeiroBoleto(pListaBoleto);
  auto& c = e_->motor.Cedente();
  CedenteDaEmpresa(c, true);
  // The stored ordinals are taken as they are.
  c.CaracTitulo = static_cast<qv::boleto::TZIRoCaracTitulo>(Int(b.GetCampo("TIPOCOBRANCA")));
  c.TipoCarteira = static_cast<qv::boleto::TZIRoTipoCarteira>(Int(b.GetCampo("TIPOCARTEIRA")));
  c.Convenio = b.GetCampo("CODIGOCONVENIO").AsString();
  c.CodigoCedente = b.GetCampo("CODIGOCEDENTE").AsString();
  c.CodigoTransmissao = b.GetCampo("CODIGOTRANSMISSAO").AsString();
  c.DigitoVerificadorAgenciaConta = "0";
  c.SetAgencia(b.GetCampo("AGENCIA").AsString());
  c.AgenciaDigito = b.GetCampo("DIGITOAGENCIA").AsString();
  c.SetConta(b.GetCampo("CONTA").AsString());
  c.ContaDigito = b.GetCampo("DIGITOCONTA").AsString();
  const auto modalidade = Int(b.GetCampo("MODALIDADE"));
  c.Modalidade = modalidade > 0 ? std::to_string(modalidade) : ModalidadePadrao(e_->motor.Banco().TipoCobranca());
  c.ResponEmissao = static_cast<qv::boleto::TZIRoResponEmissao>(Int(b.GetCampo("RESPONSAVELEMISSAO")));
}

int TBoletoUtil::GetTamanhoNossoNumero() const {
  auto& banco = e_->motor.Banco();
  // The bank's width for the account's wallet and agreement (Banco do Brasil's follows its agreement,
  // Santander's its layout); a bank that cannot say without a title keeps its fixed width.
  try {
    const int largura = banco.CalcularTamMaximoNossoNumero(e_->configuracao->GetCampo("CARTEIRA").AsString(), {},
                                                           e_->motor.Cedente().Convenio);
    if (largura > 0) return largura;
  } catch (const qv::boleto::EZIRoBoletoException&) {
  }
  return banco.TamanhoMaximoNossoNum() != 0 ? banco.TamanhoMaximoNossoNum() : 8;
}

std::string TBoletoUtil::GeraNossoNumero(TClasseBase& titulo) {
  const int largura = GetTamanhoNossoNumero();
  auto& cfg = *e_->configuracao;
  const std::string atual = titulo.GetCampo("NOSSONUMERO").AsString();
  const std::int64_t numero = Inteiro(Variant(atual)).value_or(0);
  std::int64_t ultimo = Int(cfg.GetCampo("ULTIMONOSSONUMERO"));
  // A number wider than the bank takes would be cut on the left into one already given out.
  auto cabe = [&](std::int64_t n) {
    if (static_cast<int>(std::to_string(n).size()) > largura)
      throw qv::core::AppError("Tamanho Máximo do Nosso Número é: " + std::to_string(largura));
  };
  if (numero < 1) {
    cabe(++ultimo);
    cfg.SetCampo("ULTIMONOSSONUMERO", Variant(ultimo));
    const std::string novo = API::strzero(std::to_string(ultimo), largura);
    titulo.SetCampo("NOSSONUMERO", Variant(novo));
    return novo;
  }
  cabe(numero);
  if (ultimo < numero) cfg.SetCampo("ULTIMONOSSONUMERO", Variant(numero));
  // Banestes sends the title's number padded to its width; the title keeps it as stored.
  const bool preenche = v_.regra == RegraPreenchimento::Banestes240 || v_.regra == RegraPreenchimento::Banestes400;
  return preenche ? API::strzero(std::to_string(numero), largura) : atual;
}

Currency TBoletoUtil::ValorComTaxa(Currency valor) const {
  const Currency taxa = Valor(e_->configuracao->GetCampo("TAXAEMISSAO"));
  const Currency total = taxa > 0 ? valor + taxa : valor;
  return Currency::ArredondaAbnt(total.Raw(), Currency::kEscala);
}

void TBoletoUtil::CarregaTomadores(const qv::core::TListaObjetos& titulos) {
  e_->titulos = &titulos;
  std::vector<std::int64_t> clientes;
  for (const auto& t : titulos) {
    const auto c = Int(t->GetCampo("CODCLIENTE"));
    if (std::find(clientes.begin(), clientes.end(), c) == clientes.end()) clientes.push_back(c);
  }
  qv::data::DataSet cds;
  TTomador::ConsultaTomador(cds, clientes);
  e_->tomadores.clear();
  for (cds.First(); !cds.Eof(); cds.Next()) e_->tomadores.emplace_back(cds);
}

void TBoletoUtil::GeraBoleto(const qv::core::TListaObjetos& pListaTitulo, bool pPrint, int pLayOut) {
  if (!e_) throw qv::core::AppError("Conta do boleto não informada.");
  if (pListaTitulo.empty()) return;
  // An account saved before its kind of title was required would only fail at the first slip's
  // check, naming the slip's column: say which setting of the account is missing and where.
  if (qv::text::Apara(e_->configuracao->GetCampo("ESPECIETITULO").AsString()).empty())
    throw qv::core::AppError("\"Espécie Título\" não informada na conta do boleto.",
                             "Informe-a em Cadastro › Contas, aba Inf. Título.");
  CarregaTomadores(pListaTitulo);
  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  try {
    // Another workstation that numbered slips of this account meanwhile makes this batch fail whole.
    gw.Executa("SELECT financeiro.exige_ultimo_nosso_numero(" + std::to_string(Int(e_->conta->GetCampo("CODIGO"))) +
                   ", " + std::to_string(e_->ultimoLido) + ")",
               "TBoletoUtil");
    PreparaMotor();
    PreencheTitulos();
    GravaBoletos(pPrint);
    if (!gw.ComiteWeb("TBoletoUtil")) throw qv::core::AppError("Os boletos não foram gravados.");
  } catch (...) {
    if (gw.EmTransacao()) gw.RollbackWeb();
    throw;
  }
  e_->ultimoLido = Int(e_->configuracao->GetCampo("ULTIMONOSSONUMERO"));
  // The slips are stored: a failing printout no longer undoes them.
  if (pPrint) {
    e_->motor.LayoutRemessa = e_->configuracao->GetCampo("CNAB").AsString() == "240"
                                  ? qv::boleto::TZIRoLayoutRemessa::c240
                                  : qv::boleto::TZIRoLayoutRemessa::c400;
    ImprimeBoletosGerados(pLayOut);
  }
}

void TBoletoUtil::PreencheTitulos() {
  qv::reports::TConsulta consulta;
  const Date processamento = consulta.GetDataServidor();
  std::vector<std::pair<std::int64_t, std::string>> novos;
  for (const auto& titulo : *e_->titulos) {
    const auto cliente = Int(titulo->GetCampo("CODCLIENTE"));
    const auto tomador = std::find_if(e_->tomadores.begin(), e_->tomadores.end(),
                                      [&](const TTomador& x) { return x.FCodigo == cliente; });
    if (tomador == e_->tomadores.end())
      throw qv::core::AppError("Cliente " + std::to_string(cliente) + " do título " +
                               titulo->GetCampo("CODIGO").AsString() + " não encontrado para o boleto.");
    auto& t = e_->motor.CriarTituloNaLista();
    const std::string antes = titulo->GetCampo("NOSSONUMERO").AsString();
    PreencheTitulo(t, *titulo, *tomador, processamento);
    const std::string depois = titulo->GetCampo("NOSSONUMERO").AsString();
    if (depois != antes) novos.emplace_back(Int(titulo->GetCampo("CODIGO")), depois);
  }
  // The numbers given out are all the titles' change: one statement carries them.
  if (!novos.empty()) {
    const auto& modelo = *e_->titulos->front();
    std::string valores;
    for (const auto& [codigo, numero] : novos)
      valores += (valores.empty() ? "(" : ", (") + std::to_string(codigo) + ", " + qv::core::SqlTexto(numero) + ")";
    const std::string tabela = modelo.TabelaPropria();
    qv::core::GatewaySQL().Executa("UPDATE " + tabela + " SET " + modelo.CampoByName("NOSSONUMERO")->NomeBancoDados() +
                                       " = v.numero FROM (VALUES " + valores + ") AS v(codigo, numero) WHERE " +
                                       tabela + "." + modelo.CampoByName("CODIGO")->NomeBancoDados() + " = v.codigo",
                                   modelo.NomeClasse());
  }
  e_->configuracao->Atualiza();
}

void TBoletoUtil::PreencheTitulo(qv::boleto::TZIRoTitulo& t, TClasseBase& titulo, const TTomador& pagador,
                                 Date processamento) {
  const auto& cfg = *e_->configuracao;
  const auto regra = v_.regra;
  const bool base = regra == RegraPreenchimento::Base;
  const bool banestes = regra == RegraPreenchimento::Banestes240 || regra == RegraPreenchimento::Banestes400;
  const TTomador* tomador = &pagador;
  auto& s = t.Sacado;
  s.CNPJCPF = std::string(qv::text::Apara(API::RemoveMascara(tomador->FCpfCnpj)));
  s.Pessoa = PessoaDoDocumento(s.CNPJCPF);
  s.NomeSacado = tomador->FRazaoSocial;
  s.Logradouro = tomador->FEnderecoEndereco;
  s.Bairro = tomador->FEnderecoBairro;
  s.Numero = tomador->FEnderecoNumero;
  s.Cidade = tomador->FEnderecoMunicipio;
  s.UF = tomador->FEnderecoUF;
  s.CEP = std::string(qv::text::Apara(API::RemoveMascara(tomador->FTomador)));
  s.Email = tomador->FContatoEmail;
  s.Fone = tomador->FContatoTelefone;
  s.SacadoAvalista.Pessoa = qv::boleto::TZIRoPessoa::pOutras;
  s.SacadoAvalista.CNPJCPF.clear();

  t.Aceite = qv::boleto::TZIRoAceiteTitulo::atNao;
  t.SetCarteira((regra == RegraPreenchimento::Banestes400 ? cfg.GetCampo("TIPOCARTEIRA") : cfg.GetCampo("CARTEIRA"))
                    .AsString());
  t.EspecieDoc = cfg.GetCampo("ESPECIETITULO").AsString();
  t.SeuNumero = titulo.GetCampo("CODIGO").AsString();
  t.SetNossoNumero(GeraNossoNumero(titulo));
  t.NumeroDocumento =
      cfg.GetCampo("GERANUMERODOCUMENTO").AsString() == "N" ? titulo.GetCampo("NUMEROTITULO").AsString() : t.SeuNumero;
  const TZIRoTipoOcorrencia ocorrencia = GetTipoOcorrenciaRemessa(cfg.GetCampo("MOVIMENTOREMESSA").AsString());
  t.OcorrenciaOriginal.Tipo = ocorrencia;
  t.DataDocumento = Dia(titulo.GetCampo("DATATITULO"));
  t.DataProcessamento = processamento;
  const Date vencimento = Dia(titulo.GetCampo("VENCIMENTO"));
  t.SetVencimento(vencimento);
  const int limite = static_cast<int>(std::llround(Valor(cfg.GetCampo("LIMITERECEB")).ToDouble()));
  const int diasDesconto = static_cast<int>(Int(cfg.GetCampo("DIASDESCONTO")));
  t.DataLimitePagto = vencimento.AddDias(limite);
  t.DataBaixa = ocorrencia == toRemessaRegistrar ? vencimento.AddDias(limite) : Date();
  t.DataMoraJuros = banestes ? vencimento : vencimento.AddDias(1);
  if (base) {
    t.DataDesconto = ocorrencia == toRemessaConcederDesconto ? vencimento.AddDias(diasDesconto) : Date();
    t.DataAbatimento = ocorrencia == toRemessaConcederAbatimento ? vencimento : Date();
    t.SetDataProtesto(ocorrencia == toRemessaProtestar
                          ? vencimento.AddDias(static_cast<int>(Int(cfg.GetCampo("DIASPROTESTO"))))
                          : Date());
    if (!t.DataBaixa.IsZero()) t.Instrucao2 = "1";
  } else {
    t.SetDataProtesto(Date());
  }
  if (!banestes) {
    t.SetTotalParcelas(static_cast<int>(Int(titulo.GetCampo("NUMPARCELAS"))));
    t.SetParcela(static_cast<int>(Int(titulo.GetCampo("PARCELA"))));
  }
  t.PercentualMulta = Valor(cfg.GetCampo("MULTA")).ToDouble();
  t.SetValorDocumento(ValorComTaxa(Valor(titulo.GetCampo("VALOR"))));
  const Currency valor = t.ValorDocumento();
  const Currency juros = Valor(cfg.GetCampo("JUROSDIA"));

  // Interest: the base reads the engine's kinds; each bank its own list.
  std::string codigoMora = "1";
  Currency mora;
  bool moraDiaria = false;  // the base's monthly rate is kept per day, unrounded
  const auto codigo = Inteiro(cfg.GetCampo("CODIGOMORA"));
  switch (regra) {
    case RegraPreenchimento::Base:
      switch (codigo.value_or(0)) {
        case 0: mora = juros; break;
        case 1: moraDiaria = true; mora = Percentual(juros, valor); break;
        case 2: codigoMora = "0"; break;
        case 3:
        case 4: mora = Percentual(juros, valor); break;
        default: break;
      }
      break;
    case RegraPreenchimento::Banestes400:
      if (codigo.value_or(1) == 0) mora = juros;
      if (codigo.value_or(1) == 1)
        mora = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(valor.Raw()) * juros.Raw(),
                                       static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala * 100 *
                                           DiasDoMes(vencimento));
      break;
    case RegraPreenchimento::Banestes240:
      // Its list: 1 the value of a day, 2 a monthly rate spread over the due month, 3 none.
      if (codigo.value_or(1) == 1) mora = juros;
      if (codigo.value_or(1) == 2)
        mora = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(valor.Raw()) * juros.Raw(),
                                       static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala * 100 *
                                           DiasDoMes(vencimento));
      break;
    case RegraPreenchimento::Caixa:
      // 3 is "ISENTO": nothing is charged, whatever the daily value says.
      if (codigo.value_or(1) == 2) mora = Percentual(juros, valor);
      else if (codigo.value_or(1) != 3) mora = juros;
      break;
  }
  t.SetCodigoMora(codigoMora);
  t.ValorMoraJuros = moraDiaria && mora > 0 ? mora.ToDouble() / 30 : mora.ToDouble();

  if (!base) {
    const auto multa = Inteiro(cfg.GetCampo("CODIGOMULTA")).value_or(1);
    const int maxMulta = regra == RegraPreenchimento::Caixa ? 2 : 3;
    if (multa < 1 || multa > maxMulta) Invalida("Identifição da multa", std::to_string(multa));
    t.CodigoMulta = static_cast<qv::boleto::TZIRoCodigoMulta>(multa - 1);
    if (regra == RegraPreenchimento::Caixa) t.DataMulta = vencimento.AddDias(1);
    t.DataAbatimento = Date();
    t.ValorAbatimento = Currency();

    const auto desconto = Inteiro(cfg.GetCampo("CODIGODESCONTO")).value_or(0);
    const Currency valorDesconto = Valor(cfg.GetCampo("DESCONTO"));
    const bool aplica = regra == RegraPreenchimento::Banestes240 ? desconto >= 1 : valorDesconto > 0;
    if (aplica) {
      if (desconto < 0 || desconto > 2) Invalida("Identifição da desconto", std::to_string(desconto));
      t.CodigoDesconto = static_cast<qv::boleto::TZIRoCodigoDesconto>(desconto);
      t.DataDesconto = processamento.AddDias(diasDesconto);
      t.ValorDesconto = valorDesconto;
    } else if (regra == RegraPreenchimento::Banestes240) {
      t.CodigoDesconto = qv::boleto::TZIRoCodigoDesconto::cdSemDesconto;
      t.DataDesconto = Date();
      t.ValorDesconto = Currency();
    }
  }
  t.LocalPagamento = cfg.GetCampo("LOCALPAGAMENTO").AsString();
  t.Mensagem.push_back(API::TrocaCaracterEspecial(cfg.GetCampo("MENSAGEM").AsString()));
}

void TBoletoUtil::GravaBoletos(bool pImpressos) {
  const auto& banco = e_->motor.Banco();
  const auto& c = e_->motor.Cedente();
  const auto& cfg = *e_->configuracao;
  // The empty engine date and anything not after its epoch are stored as no date.
  auto data = [](Date d) { return d > Date(1970, 1, 1) ? Variant(d) : Variant(); };
  std::string cabecaAtual, lote;
  for (const auto& p : e_->motor.ListadeBoletos()) {
    const auto& t = *p;
    TBoleto b;
    const std::pair<const char*, Variant> campos[] = {
        {"BANCO", banco.Nome()},
        {"COMPENSACAO", API::strzero(std::to_string(banco.Numero()), 3)},
        {"CONTA", c.Conta()},
        {"DIGITOCONTA", c.ContaDigito},
        {"AGENCIA", c.Agencia()},
        {"DIGITOAGENCIA", c.AgenciaDigito},
        {"CODIGOCONVENIO", c.Convenio},
        {"CODIGOCEDENTE", c.CodigoCedente},
        {"CODIGOTRANSMISSAO", c.CodigoTransmissao},
        {"TIPOCOBRANCA", static_cast<int>(c.CaracTitulo)},
        {"TIPOCARTEIRA", static_cast<int>(c.TipoCarteira)},
        {"RESPONSAVELEMISSAO", std::to_string(static_cast<int>(c.ResponEmissao))},
        {"CNPJCPF", t.Sacado.CNPJCPF},
        {"NOMESACADO", t.Sacado.NomeSacado},
        {"LOGRADOURO", t.Sacado.Logradouro},
        {"BAIRRO", t.Sacado.Bairro},
        {"NUMERO", t.Sacado.Numero},
        {"CIDADE", t.Sacado.Cidade},
        {"UF", t.Sacado.UF},
        {"CEP", t.Sacado.CEP},
        {"COMPLEMENTO", t.Sacado.Complemento},
        {"EMAIL", t.Sacado.Email},
        {"FONE", t.Sacado.Fone},
        {"ACEITE", std::to_string(static_cast<int>(t.Aceite))},
        {"CARTEIRA", t.Carteira()},
        {"ESPECIEDOC", t.EspecieDoc},
        {"SEUNUMERO", std::stoll(t.SeuNumero)},
        {"NUMERODOCUMENTO", t.NumeroDocumento},
        {"NOSSONUMERO", t.NossoNumero()},
        {"OCORRENCIAORIGINAL", static_cast<int>(t.OcorrenciaOriginal.Tipo)},
        {"PARCELA", t.Parcela()},
        {"TOTALPARCELAS", t.TotalParcelas()},
        {"CODIGOMORA", Inteiro(Variant(t.CodigoMora())).value_or(0)},
        {"CODIGOMULTA", static_cast<int>(t.CodigoMulta)},
        {"CODIGODESCONTO", static_cast<int>(t.CodigoDesconto)},
        {"DATADOCUMENTO", data(t.DataDocumento)},
        {"DATAPROCESSAMENTO", data(t.DataProcessamento)},
        {"VENCIMENTO", data(t.Vencimento())},
        {"DATAMORAJUROS", data(t.DataMoraJuros)},
        {"DATADESCONTO", data(t.DataDesconto)},
        {"DATAABATIMENTO", data(t.DataAbatimento)},
        {"DATAPROTESTO", data(t.DataProtesto())},
        {"DATALIMITEPAGTO", data(t.DataLimitePagto)},
        {"DATABAIXA", data(t.DataBaixa)},
        {"DATAMULTA", data(t.DataMulta)},
        {"PERCENTUALMULTA", t.PercentualMulta},
        {"VALORDOCUMENTO", t.ValorDocumento()},
        {"VALORMORAJUROS", Currency::FromDouble(t.ValorMoraJuros)},
        {"VALORABATIMENTO", t.ValorAbatimento},
        {"VALORDESCONTO", t.ValorDesconto},
        {"LOCALPAGAMENTO", t.LocalPagamento},
        {"MENSAGEM", JuntaLinhas(t.Mensagem)},
        {"INSTRUCAO1", t.Instrucao1},
        {"INSTRUCAO2", t.Instrucao2},
        {"CNAB", cfg.GetCampo("CNAB").AsString()},
        {"MODALIDADE", Int(cfg.GetCampo("VARIACAO"))},
        {"DOCUMENTOIMPRESSO", pImpressos ? 1 : 0},
        {"INCLUSOEMREMESSA", "N"},
        {"STATUS", "A"},
        {"REGISTRADO", "S"},
    };
    for (const auto& [campo, valor] : campos) b.SetCampo(campo, valor);
    b.AntesDeInserir();
    if (!b.Valida()) {
      std::string faltam;
      for (const auto& e : b.Erro()) faltam += e;
      throw qv::core::AppError("Obrigatório(s) preenchimento do(s) Campo(s):", faltam);
    }
    // Slips with the same columns go as one multi-row insert: a thousand slips are one statement.
    const std::string sql = b.MontaInsert();
    const auto valores = sql.find(") VALUES (");
    const std::string cabeca = sql.substr(0, valores + 8);
    if (cabeca == cabecaAtual) {
      lote += ", " + sql.substr(valores + 9);
    } else {
      if (!lote.empty()) qv::core::GatewaySQL().Executa(lote, "TBoleto");
      cabecaAtual = cabeca;
      lote = sql;
    }
  }
  if (!lote.empty()) qv::core::GatewaySQL().Executa(lote, "TBoleto");
}

}  // namespace qv::finance::boletos
