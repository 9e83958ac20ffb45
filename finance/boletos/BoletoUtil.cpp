#include "finance/boletos/BoletoUtil.h"

#include <charconv>
#include <filesystem>

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/impressao/REVuRirovuFCFortes.h"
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

using qv::boleto::TZIRoTipoOcorrencia;
using enum qv::boleto::TZIRoTipoOcorrencia;
using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;

namespace {

// One entry per value of an ordinal list: code = the position.
CodigosModuloBancario Ordinais(std::initializer_list<const char*> nomes) {
  CodigosModuloBancario r;
  int i = 0;
  for (const char* n : nomes) r.emplace_back(std::to_string(i++), n);
  return r;
}

const CodigosModuloBancario kDescontoBase =
    Ordinais({"NÃO CONCEDER DESCONTO", "VALOR FIXO ATÉ DATA INFORMADA", "PERCENTUAL ATÉ DATA INFORMADA",
              "VALOR ANTECIPAÇÃO DIA CORRIDO", "VALOR ANTECIPAÇÃO DIA ÚTIL",
              "PERCENTUAL SOBRE VALOR NOMINAL DIA CORRIDO", "PERCENTUAL SOBRE VALOR NOMINAL DIA ÚTIL",
              "CANCELAMENTO DESCONTO"});
const char* const kInfDescontoBase = "Valor do desconto que deverá ser concedido.";
const char* const kInfMultaBase = "Pena pecuniária, a ser aplicada pelo atraso do pagamento do título de cobrança.";
const char* const kInfMoraBase =
    "Percentual cobrado sobre o valor da dívida aumentando o montante inicial após vencimento.";
const char* const kMultaValorFixo = "Valor fixo - Indica que o Valor da Multa contém o valor em reais";
const char* const kMultaPercentual =
    "Percentual - Indica que o campo Valor da Multa contém a taxa a ser aplicada sobre o valor nominal do título.";

const TVarianteBoleto kBase{
    .nome = "",
    .especies = {{"DM", "DUPLICATA MERCANTIL"},
                 {"DS", "DUPLICATA DE SERVIÇO"},
                 {"LC", "LETRA DE CÂMBIO"},
                 {"NP", "NOTA PROMISSÓRIA"},
                 {"NR", "NOTA PROMISSÓRIA RURAL"},
                 {"RC", "RECIBO"},
                 {"AP", "APÓLICE DE SEGURO"},
                 {"BDP", "BOLETO DE PROPOSTA"},
                 {"CH", "CHEQUE"},
                 {"ND", "NOTA PROMISSÓRIA DIRETA"}},
    .mora = Ordinais({"VALOR DIA", "TAXA MENSAL", "ISENTO", "VALOR MENSAL", "TAXA DIÁRIA"}),
    .multa = Ordinais({"VALOR FIXO", "PERCENTUAL", "ISENTO"}),
    .carteira = Ordinais({"SIMPLES", "REGISTRADA", "ELETRÔNICA"}),
    .desconto = kDescontoBase,
    .cobranca = Ordinais({"SIMPLES", "VINCULADA", "CAUCIONADA", "DESCONTADA", "VENDOR", "DIRETA",
                          "SIMPLES RAP COM REG", "CAUCIONADA RAP COM REG", "DIRETA ESPECIAL"}),
    .movimentos = {{"00", "", toRemessaRegistrar},
                   {"01", "", toRemessaRegistrar},
                   {"02", "", toRemessaBaixar},
                   {"04", "", toRemessaConcederAbatimento},
                   {"05", "", toRemessaCancelarAbatimento},
                   {"06", "", toRemessaAlterarVencimento},
                   {"07", "", toRemessaConcederDesconto},
                   {"08", "", toRemessaCancelarDesconto},
                   {"09", "", toRemessaProtestar},
                   {"10", "", toRemessaCancelarInstrucaoProtestoBaixa},
                   {"11", "", toRemessaCancelarInstrucaoProtesto},
                   {"13", "", toRemessaDispensarJuros},
                   {"31", "", toRemessaAlterarNomeEnderecoSacado}},
    .listaOcorrenciasDoMotor = true,
    .infCarteira = "Não Preencher",
    .infDesconto = kInfDescontoBase,
    .infMulta = kInfMultaBase,
    .infMora = kInfMoraBase,
};

// What both Banestes layouts share; each layout adds its interest list and movement table.
TVarianteBoleto Banestes(RegraPreenchimento regra, CodigosModuloBancario mora,
                         std::vector<MovimentoRemessa> movimentos) {
  return {
      .nome = "Banestes",
      .regra = regra,
      .especies = {{"CH", "CH - Cheque"},
                   {"DM", "DM – Duplicata Mercantil"},
                   {"DMI", "DMI – Duplicata Mercantil p/ indicação"},
                   {"DS", "DS – Duplicata de Serviço"},
                   {"DSI", "DSI – Duplicata de Serviço p/ indicação"},
                   {"DR", "DR – Duplicata Rural"},
                   {"LC", "LC – Letra de Câmbio"},
                   {"NCC", "NCC – Nota de Crédito Comercial"},
                   {"NCE", "NCE – Nota de Crédito a Exportação"},
                   {"NCI", "NCI – Nota de Crédito Industrial"},
                   {"NCR", "NCR – Nota de Crédito Rural"},
                   {"NP", "NP – Nota Promissória"},
                   {"NPR", "NPR – Nota Promissória Rural"},
                   {"TM", "TM – Triplicata Mercantil"},
                   {"TS", "TS – Triplicata de Serviço"},
                   {"NS", "NS – Nota de Seguro"},
                   {"RC", "RC - Recibo"},
                   {"FAT", "FAT - Fatura"},
                   {"ND", "ND – Nota de Débito"},
                   {"AP", "AP - Apólice"},
                   {"ME", "ME – Mensalidade Escolar"},
                   {"PC", "PC – Parcela de Consórcio"},
                   {"NF", "NF – Nota Fiscal"},
                   {"DD", "DD – Documento de Crédito"},
                   {"BDP", "BDP – Boleto de Proposta"},
                   {"Outros", "Outros"}},
      .mora = std::move(mora),
      .multa = {{"1", kMultaValorFixo}, {"2", kMultaPercentual}, {"3", "Isento"}},
      .carteira = {{"1", "Simples"}, {"3", "Caucionada"}},
      .desconto = {{"1", "Valor Fixo Até a Data Informada"}},
      .cobranca = {},
      .movimentos = std::move(movimentos),
      .movimentoNumerico = true,
      .recusaMovimentoDesconhecido = true,
      .infCarteira = "Não Preencher",
      .infDesconto = "Para 'Valor Fixo Até a Data Informada' e 'Percentual Até a Data Informada'\n"
                     "será obrigatório à informação da Data.\n"
                     "Para o código 'Cancelamento de Desconto', somente será válido para o\n"
                     "código de movimento '31' - Alteração de Dados.\n",
      .infMulta = "Identificação do critério de pagamento de pena pecuniária,\n"
                  "a ser aplicada pelo atraso do pagamento do título de cobrança.\n",
      .infMora = "Identificação do tipo de pagamento de juros de mora.\n",
  };
}

const TVarianteBoleto kBanestes240 = Banestes(
    RegraPreenchimento::Banestes240,
    {{"1", "Valor do dia"}, {"2", "Taxa mensal"}, {"3", "Isento"}},
    {{"1", "Entrada de Títulos", toRemessaRegistrar},
     {"2", "Pedido de Baixa", toRemessaBaixar},
     {"4", "Concessão de Abatimento", toRemessaConcederAbatimento},
     {"5", "Cancelamento de Abatimento", toRemessaCancelarAbatimento},
     {"6", "Alteração de Vencimento", toRemessaAlterarVencimento},
     {"7", "Concessão de Desconto", toRemessaConcederDesconto, false},
     {"8", "Cancelamento de Desconto", toRemessaCancelarDesconto, false},
     {"9", "Protestar", toRemessaProtestar},
     {"10", "Sustar Protesto e Baixar Título", toRemessaCancelarInstrucaoProtestoBaixa, false}});

const TVarianteBoleto kBanestes400 = Banestes(
    RegraPreenchimento::Banestes400,
    {{"0", "Indica que o  Valor da Mora contém o valor diário a ser cobrado por atraso"},
     {"1", "Indica que o  Valor da Mora contém a taxa mensal para cálculo do valor diário"},
     {"9", "Indica que o Valor da mora será cobrado de acordo com o percentual informado no contrato de Cobrança."}},
    {{"1", "Remessa", toRemessaRegistrar},
     {"2", "Pedido de Baixa", toRemessaBaixar},
     {"4", "Concessão de Abatimento", toRemessaConcederAbatimento},
     {"5", "Cancelamento de Abatimento Concedido", toRemessaCancelarAbatimento},
     {"6", "Alteração de Vencimento", toRemessaAlterarVencimento},
     {"7", "Alteração do “Uso da Empresa”", toRemessaAlterarUsoEmpresa, false},
     {"8", "Alteração do “Seu Número”", toRemessaAlterarSeuNumero, false},
     {"9", "Protestar", toRemessaProtestar},
     {"10", "Não Protestar", toRemessaNaoProtestar, false},
     {"11", "Não Cobrar Juros de Mora", toRemessaNaoCobrarJurosMora, false},
     {"12", "Concessão de Desconto", toRemessaConcederDesconto, false},
     {"13", "Cancelamento de desconto concedido", toRemessaCancelarDesconto, false},
     {"14", "Alteração do Valor do Desconto", toRemessaAlterarDesconto, false},
     // The bank's vocabulary names a fine change; its kind is the interest change, as it always was.
     {"15", "Alteração do Valor ou Percentual de Multa", toRemessaAlterarJurosMora, false},
     {"16", "Dispensar Cobrança de Multa", toRemessaDispensarMulta, false},
     {"17", "Alteração de Juros de Mora", toRemessaAlterarJurosMora, false},
     {"18", "Sustar Protesto", toRemessaSustarProtesto, false},
     {"19", "Alteração do Valor de Abatimento", toRemessaAlterarValorAbatimento, false},
     {"20", "Sustar Protesto e Baixar Título", toRemessaCancelarInstrucaoProtestoBaixa, false},
     {"23", "Alterar Dados do Sacado", toRemessaAlterarDadosPagador, false},
     {"24", "Incluir/Alterar Dados do Sacador Avalista", toRemessaAlterarDadosSacadorAvalista, false},
     {"34", "Pedido de Baixa por Pagamento Direto ao Cliente", toRemessaBaixaporPagtoDiretoCedente, false}});

const TVarianteBoleto kCaixa240{
    .nome = "Caixa",
    .regra = RegraPreenchimento::Caixa,
    .especies = {{"CH", "CH Cheque"},
                 {"DM", "DM Duplicata Mercantil"},
                 {"DMI", "DMI Duplicata Mercantil p/ Indicação"},
                 {"DS", "DS Duplicata de Serviço"},
                 {"DSI", "DSI Duplicata de Serviço p/ Indicação"},
                 {"DR", "DR Duplicata Rural"},
                 {"LC", "LC Letra de Câmbio"},
                 {"NCC", "NCC Nota de Crédito Comercial"},
                 {"NCE", "NCE Nota de Crédito à Exportação"},
                 {"NCI", "NCI Nota de Crédito Industrial"},
                 {"NCR", "NCR Nota de Crédito Rural"},
                 {"NP", "NP Nota Promissória"},
                 {"NPR", "NPR Nota Promissória Rural"},
                 {"TM", "TM Triplicata Mercantil"},
                 {"TS", "TS Triplicata de Serviço"},
                 {"NS", "NS Nota de Seguro"},
                 {"RC", "RC Recibo"},
                 {"FAT", "FAT Fatura"},
                 {"ND", "ND Nota de Débito"},
                 {"AP", "AP Apólice de Seguro"},
                 {"ME", "ME Mensalidade Escolar"},
                 {"PC", "PC Parcela de Consórcio"},
                 {"NF", "NF Nota Fiscal"},
                 {"DD", "DD Documento de Dívida"},
                 {"CPR", "CPR Cédula de Produto Rural"},
                 {"CC", "CC Cartão de Crédito"},
                 {"BP", "BP Boleto Proposta"},
                 {"OU", "OU Outros"}},
    .mora = {{"1", "VALOR POR DIA - INFORMAR VALOR"}, {"2", "TAXA MENSAL - INFORMAR PERCENTUAL"}, {"3", "ISENTO"}},
    .multa = {{"1", kMultaValorFixo}, {"2", kMultaPercentual}},
    .carteira = {},
    .desconto = kDescontoBase,
    .cobranca = {{"1", "COBRANÇA SIMPLES"}, {"3", "COBRANÇA CAUCIONADA"}, {"4", "COBRANÇA DESCONTADA"}},
    .movimentos = {{"1", "Entrada de Título", toRemessaRegistrar},
                   {"2", "Pedido de Baixa", toRemessaBaixar},
                   {"4", "Concessão de Abatimento", toRemessaConcederAbatimento},
                   {"5", "Cancelamento de Abatimento", toRemessaCancelarAbatimento},
                   {"6", "Alteração de Vencimento", toRemessaAlterarVencimento},
                   {"7", "Concessão de Desconto", toRemessaConcederDesconto},
                   {"8", "Cancelamento de Desconto", toRemessaCancelarDesconto},
                   {"9", "Protestar (transferir de Devolução para Protesto)", toRemessaProtestar},
                   {"10", "Sustar Protesto e Baixar Título", toRemessaCancelarInstrucaoProtestoBaixa},
                   {"11", "Sustar Protesto e Manter em Carteira", toRemessaCancelarInstrucaoProtesto},
                   {"12", "Alteração de Juros de Mora", toRemessaRegistrar, false},
                   {"13", "Dispensar Cobrança de Juros de Mora", toRemessaDispensarJuros},
                   {"14", "Alteração de Valor/Percentual de Multa", toRemessaRegistrar, false},
                   {"15", "Dispensar Cobrança de Multa", toRemessaRegistrar, false},
                   {"16", "Alteração do Valor de Desconto", toRemessaRegistrar, false},
                   {"17", "Não conceder Desconto", toRemessaRegistrar, false},
                   {"18", "Alteração do Valor de Abatimento", toRemessaRegistrar, false},
                   {"31", "Alteração de Outros Dados", toRemessaAlterarNomeEnderecoSacado},
                   {"33", "Alteração dos Dados do Rateio de Crédito", toRemessaRegistrar, false},
                   {"34", "Pedido de Cancelamento dos Dados do Rateio de Crédito", toRemessaRegistrar, false},
                   {"36", "Inclusão no Banco de Pagadores", toRemessaRegistrar, false},
                   {"37", "Alteração no Banco de Pagadores", toRemessaRegistrar, false},
                   {"38", "Exclusão no Banco de Pagadores", toRemessaRegistrar, false},
                   {"40", "Serviços", toRemessaRegistrar, false},
                   {"47", "Alteração do Valor Nominal do Título", toRemessaRegistrar, false},
                   {"48", "Alteração valor/percentual mínimo/máximo", toRemessaRegistrar, false}},
    .movimentoNumerico = true,
    .infCarteira = "Carteira \"RG\" Registrada ou \"SR\" Sem Registro",
    .infDesconto = kInfDescontoBase,
    .infMulta = kInfMultaBase,
    .infMora = kInfMoraBase,
};

}  // namespace

namespace configuracao_boleto_detail {

// The logged company as the slips' beneficiary: its name (cut to 30 for stored slips), document and
// address. A document of 11 digits is a person's.
void CedenteDaEmpresa(qv::boleto::TZIRoCedente& c, bool nomeCurto) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  auto empresa = [&](const char* campo) { return dao ? dao->CampoEmpresa(campo) : std::string(); };
  c.Nome = nomeCurto ? empresa("RAZAO").substr(0, 30) : empresa("RAZAO");
  const std::string cnpj = API::RetornaCnpjMervo(empresa("CNPJ"));
  c.TipoInscricao =
      API::RemoveMascara(cnpj).size() == 11 ? qv::boleto::TZIRoPessoa::pFisica : qv::boleto::TZIRoPessoa::pJuridica;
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

const TClasseBase& PrimeiroBoleto(const qv::core::TListaObjetos& boletos) {
  if (boletos.empty() || !boletos.front()) throw qv::core::AppError("Nenhum boleto informado.");
  return *boletos.front();
}

}  // namespace configuracao_boleto_detail

using namespace configuracao_boleto_detail;

TBoletoUtil::TBoletoUtil() : TBoletoUtil(kBase) {}
TBoletoUtil::TBoletoUtil(std::int64_t pCodConta) : TBoletoUtil(kBase, pCodConta) {}
TBanestes240::TBanestes240() : TBanestes(kBanestes240) {}
TBanestes240::TBanestes240(std::int64_t pCodConta) : TBanestes(kBanestes240, pCodConta) {}
TBanestes400::TBanestes400() : TBanestes(kBanestes400) {}
TBanestes400::TBanestes400(std::int64_t pCodConta) : TBanestes(kBanestes400, pCodConta) {}
TCaixa240::TCaixa240() : TBoletoUtil(kCaixa240) {}
TCaixa240::TCaixa240(std::int64_t pCodConta) : TBoletoUtil(kCaixa240, pCodConta) {}

CodigosModuloBancario TBoletoUtil::TipoOcorrencia() const {
  CodigosModuloBancario r;
  if (v_.listaOcorrenciasDoMotor) {
    for (int i = 0; i < qv::boleto::kQtdTiposOcorrenciaRemessa; ++i)
      r.emplace_back(std::to_string(i), qv::text::Maiusculas(qv::boleto::DescricaoTipoOcorrenciaRemessa(
                                            static_cast<TZIRoTipoOcorrencia>(i))));
    return r;
  }
  for (const auto& m : v_.movimentos)
    if (m.listado) r.emplace_back(m.codigo, m.descricao);
  return r;
}

TZIRoTipoOcorrencia TBoletoUtil::GetTipoOcorrenciaRemessa(std::string_view codigo) const {
  std::string chave;
  if (v_.movimentoNumerico) {
    const auto texto = qv::text::Apara(codigo);
    long long n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
      throw qv::core::AppError("Configuração do boleto inválida: Código de Movimento Remessa = " +
                               std::string(codigo));
    chave = std::to_string(n);
  } else {
    chave = qv::text::Maiusculas(codigo);
  }
  for (const auto& m : v_.movimentos)
    if (m.codigo == chave) return m.tipo;
  if (v_.recusaMovimentoDesconhecido)
    throw qv::core::AppError("Código de Movimento Remessa inválido para o " + std::string(v_.nome) + ": " + chave);
  return toRemessaRegistrar;
}

void ConfiguracaoInvalida(const char* legenda, const std::string& valor) {
  throw qv::core::AppError("Configuração do boleto inválida: " + std::string(legenda) + " = " + valor);
}

// ---- the driver's set-up with an account ----

TBoletoUtil::TBoletoUtil(const TVarianteBoleto& v) : v_(v) {}

TBoletoUtil::TBoletoUtil(const TVarianteBoleto& v, std::int64_t pCodConta) : v_(v), e_(std::make_unique<Estado>()) {
  CriaDiretorios();
  e_->motor.DirArqRemessa = (qv::os::InstallRoot::Boleto() / "Remessa").string() + "/";
  CarregaConta(pCodConta);
}

TBoletoUtil::~TBoletoUtil() = default;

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

qv::boleto::TREVuRirovu& TBoletoUtil::Motor() { return e_->motor; }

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
  c.ResponEmissao = gera == "N"   ? tbBancoEmite
                    : gera == "R" ? tbBancoReemite
                    : gera == "X" ? tbBancoNaoReemite
                                  : tbCliEmite;
}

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

// The banks an account issues slips in are the engine's offered kinds: one map, the engine's.
qv::boleto::TZIRoTipoCobranca TBoletoController::ConverteCompensacaoToTipoCobranca(std::string_view pCompensacao) {
  const auto texto = qv::text::Apara(pCompensacao);
  int n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (erro != std::errc() || fim != texto.data() + texto.size() || texto.empty()) return qv::boleto::TZIRoTipoCobranca::cobNenhum;
  return qv::boleto::TipoCobrancaOfertado(n);
}

}  // namespace qv::finance::boletos
