/*
 * Builds and reads one bank's slips in two layouts, TCaixaEconomica for its own charging and
 * TCaixaEconomicaSICOB for the SICOB one, both under bank number 104. Constant column tables
 * describe the records; the constructors hand them to the base class, and a column marked DoBanco
 * is answered by CampoHeader240, CampoSegmento240 or CampoDetalhe400 from its field number.
 * FormatarNossoNumero feeds the check digit, the barcode and the remittance, so they agree on one
 * number. On a return the Confere methods refuse lines that the Ler methods could not decode, and
 * must run before them. The digit calculator and the running total of a CNAB 240 lot are state
 * kept between calls.
 */
#include "bankslips/bancos/BancoCaixa.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBrasil.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>

#include <optional>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::data::Int128;
using qv::text::Apara;
using qv::text::SoDigitos;
using T = TTipoOcorrencia;

// Day, month and a four-digit year fill the eight columns of a CNAB 240 date. The CNAB 400 fields
// of this code have six columns and format with "ddmmyy" instead.
constexpr std::string_view kFormatoDataCx = "ddmmyyyy";

// The code filled on the right with zeros to seven, as the bank's 240 headers and segment P carry it.
std::string SeteComZerosADireitaCx(std::string codigo) {
  // resize both fills and cuts: "123456" becomes "1234560", a code of seven passes unchanged, and
  // a longer one would lose its tail.
  codigo.resize(7, '0');
  return codigo;
}

// Weights 9 down to 2 from the right, the remainder printed, 10 printing "0": the nosso número, the
// beneficiary code and the free field all take this digit.
std::string DigitoCaixa(TCalcDigito& m, std::string_view documento) {
  // The calculator is shared by the digits of a bank object and keeps its settings, so the family
  // is set again before each document. DigitoDaFamilia then turns the result Calcular left in the
  // calculator into the printed digit, and must come after it.
  ConfiguraFamilia(m, TFamiliaDigito::E0);
  m.Documento = std::string(documento);
  m.Calcular();
  return DigitoDaFamilia(m, TFamiliaDigito::E0);
}

// DefineModalidade throws this text, so a wallet other than these two stops whatever needs the
// modality: the nosso número, its check digit, the barcode and the remittance records.
const char* const kCarteiraInvalidaCx = "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";


// CNAB 240 movements; CNAB 400 has a table of its own.
constexpr auto kMovimentos240Cx = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {11, T::toRemessaCancelarInstrucaoProtesto},
        {12, T::toRemessaAlterarJurosMora},
        {13, T::toRemessaDispensarJuros},
        {14, T::toRemessaAlterarMulta},
        {15, T::toRemessaDispensarMulta},
        {16, T::toRemessaAlterarDesconto},
        {17, T::toRemessaNaoConcederDesconto},
        {18, T::toRemessaAlterarValorAbatimento},
        {31, T::toRemessaAlterarNomeEnderecoSacado},
        {33, T::toRemessaAlterarDadosRateioCredito},
        {34, T::toRemessaPedidoCancelamentoDadosRateioCredito},
        {37, T::toRemessaAlterarDadosPagador},
        {47, T::toRemessaAlterarValorTitulo},
    });
// Read only: no kind is written as 48.
constexpr TLinhaMovimento kMovimentosLidos240Cx[] = {{48, T::toRemessaAlterarValorMinimo}};

// The same number can mean another thing in the two layouts: 7 changes the protest term here but
// grants a discount in CNAB 240. The CNAB 400 detail and its message record therefore look this
// table up directly and do not go through TipoOcorrenciaToCodRemessa, which answers with CNAB 240
// codes.
constexpr TLinhaMovimento kMovimentos400Cx[] = {
    {2, T::toRemessaBaixar},
    {3, T::toRemessaConcederAbatimento},
    {4, T::toRemessaCancelarAbatimento},
    {5, T::toRemessaAlterarVencimento},
    {6, T::toRemessaAlterarUsoEmpresa},
    {7, T::toRemessaAlterarPrazoProtesto},
    {8, T::toRemessaAlterarPrazoDevolucao},
    {9, T::toRemessaAlterarOutrosDados},
    {10, T::toRemessaAlterarDadosEmissaoBloqueto},
    {11, T::toRemessaAlterarProtestoDevolucao},
    {12, T::toRemessaAlterarDevolucaoProtesto},
    {13, T::toRemessaAlterarValorTitulo},
};

// CNAB 400 has its own numbers for the species. They must not be mixed with those the CNAB 240
// segment P takes from its EspecieDoc column.
constexpr TLinhaEspecie kEspecies400Cx[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};

// A species the table lacks goes out as "00" and does not stop the remittance; "DM" goes as "01"
// and "OU" as "09".
std::string Especie400Cx(std::string_view especie) {
  return CodigoDaEspecie(kEspecies400Cx, especie, "00");
}

// One digit, for column 18 of the SICOB layout's CNAB 240 headers; the CNAB 400 fields write the
// kind in two digits. A beneficiary of a kind other than pFisica counts as a company.
std::string InscricaoCedenteCx(const TCedente& c) { return c.TipoInscricao == TPessoaBoleto::pFisica ? "1" : "2"; }

// The distance in days, without sign. A due date of 10 March and a protest date of 15 March give 5
// in either order; the callers test beforehand that the second date is the later one, so the sign
// is not missed.
int DiasEntreCx(Date de, Date ate) {
  const int n = ate.Serial() - de.Serial();
  return n < 0 ? -n : n;
}

// The bank's return occurrences; CNAB 240 code 17 is read but the bank gives it no text.
constexpr auto kOcorrencias240Cx = OcorrenciasComuns240(
    {2, 3, 4, 19, 26},
    {
        {1, T::toRetornoSolicitacaoImpressaoTituloConfirmada, "01-Solicitação de Impressão de Títulos Confirmada"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {35, T::toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
        {36, T::toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
        {37, T::toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
        {38, T::toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
        {39, T::toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
        {40, T::toRetornoEntradaTituloBancoSacadoRejeitada, "40-Entrada de Título via Banco de Sacado Rejeitada"},
        {41, T::toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
        {44, T::toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
        {45, T::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {46, T::toRetornoLiquidadoOnLine, "46-Liquidação Online"},
        {47, T::toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação Online"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {61, T::toRetornoConfirmacaoAlteracaoValorNominal, "61-Confirmação de Alteração do Valor Nominal do Título"},
        {62, T::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
    });
// This row goes to kOcorrenciasCaixa under .lidas, apart from the worded table, so code 17 still
// resolves to a kind. LerSegmentoT240 then treats it as a settlement, like 06 and 09, and reads
// the channel and the form of payment.
constexpr TLinhaOcorrencia kOcorrenciasSemTexto240Cx[] = {{17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""}};

// CNAB 400 numbers its occurrences apart from CNAB 240: a settlement is 21 here and 6 there, a
// refusal is 99 here. The kind in the middle column is what the reason methods go by, so changing
// a kind also changes which reason table is used for that occurrence.
constexpr TLinhaOcorrencia kOcorrencias400Cx[] = {
    {1, T::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, T::toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
    {3, T::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, T::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, T::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, T::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, T::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, T::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, T::toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, T::toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, T::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
     "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, T::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
     "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, T::toRetornoTituloEmSer, "20-Em Ser"},
    {21, T::toRetornoLiquidado, "21-Liquidação"},
    {22, T::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, T::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {25, T::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, T::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, T::toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, T::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, T::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, T::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, T::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, T::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, T::toRetornoDebitoTarifas, "34-Tarifas Diversas"},
    {99, T::toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// The bank's own words for reasons of the FEBRABAN standard list, and for those the standard does not have.
constexpr TMotivoFebraban kMotivosProprios240Cx[] = {
    {1, "01-Código do Banco Inválido"},
    {4, "04-Código do Movimento não Permitido p/ Carteira"},
    {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
    {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" ou\r\n"
         "\"Agência Cedente não cadastrada ou desativada\""},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {99, "99-Código de DDD inválido"},
};

// Liquidation channels, as the reasons of settled and written-off titles and as CodigoLiquidacao's words.
constexpr std::array<std::string_view, 13> kCanaisCx = {
    "Casa Lotérica",          "Agências CAIXA",    "Compensação Eletrônica",        "Compensação Convencional",
    "Internet Banking",       "Correspondente Bancário", "Em Cartório",             "Comandada Banco",
    "Comandada Cliente via Arquivo", "Comandada Cliente Online", "Decurso Prazo - Cliente", "Decurso Prazo - Banco",
    "Protestado"};

// The fee reasons the bank words its own way or adds to the FEBRABAN list.
constexpr TMotivoFebraban kTarifasPropriasCx[] = {
    {17, "17-Entrega Aviso Disp Bloqueto via e-e-mail ao sacado (s/ emissão Bloqueto)"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// CNAB 400 rejections: the bank words only some of them here; the others show their code alone.
constexpr TLinhaMotivo kMotivosRecusa400Cx[] = {
    {"56", "Identificação inválida da empresa na CAIXA"},
    {"57", "Identificação inválida da empresa na CAIXA"},
    {"58", "Identificação inválida da empresa na CAIXA"},
    {"59", "Identificação inválida da empresa na CAIXA"},
};

// The keys are written without a leading zero because TextoDaTabelaCx searches with std::to_string
// of the code: code 1 looks for "1" and shows the text that starts with "01-".
constexpr TLinhaMotivo kMotivosTarifaVencido400Cx[] = {
    {"1", "01-Entrada de Título"},
    {"2", "02-Pedido de Baixa"},
    {"3", "03-Concessão de Abatimento"},
    {"4", "04-Cancelamento de Abatimento"},
    {"5", "05-Alteração de Vencimento"},
    {"6", "06-Alteração do uso da Empresa"},
    {"7", "07-Alteração do Prazo de Protesto"},
    {"8", "08-Alteração do Prazo de Devolução"},
    {"9", "09-Alteração de outros dados"},
    {"10", "10-Alt de dados c/ emissão / emissão de bloqueto"},
    {"11", "11-Alteração da opção de Protesto para Devolução"},
    {"12", "12-Alteração da opção de Devolução para Protesto"},
};

// True when the kind is in the list. The reason methods use it to pick the table for a family of
// occurrences.
bool UmCx(TTipoOcorrencia tipo, std::initializer_list<TTipoOcorrencia> tipos) {
  for (TTipoOcorrencia t : tipos)
    if (t == tipo) return true;
  return false;
}

// The wording for a code without a text of its own: 5 gives "05 - Outros Motivos". The spaces
// around the hyphen set it apart from the table texts, which have the form "05-...".
std::string OutrosMotivosCx(int codigo) { return ZerosAEsquerda(std::to_string(codigo), 2) + " - Outros Motivos"; }

// The table is wrapped in a single group under toTipoOcorrenciaNenhum and searched with that same
// kind, so the occurrence plays no part and the code alone decides. A code the table lacks gives
// empty text, which the callers pass on unchanged.
std::string TextoDaTabelaCx(std::span<const TLinhaMotivo> tabela, int codigo) {
  const TGrupoMotivos grupo[] = {{{T::toTipoOcorrenciaNenhum}, tabela}};
  const auto texto = TextoMotivo(grupo, T::toTipoOcorrenciaNenhum, std::to_string(codigo));
  return texto ? std::string(*texto) : std::string();
}

// The error of a field the bank writes as a number and a return line holds otherwise.
[[noreturn]] void NaoNumericoCx(std::size_t linha, const char* campo, int de, int ate, std::string_view valor) {
  // `linha` counts from zero and the message from one. A caller that holds the number of the line
  // must pass it less one, as ConfereDetalheRetorno400 does.
  throw EBoletoException("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " não numérico nas colunas " +
                             std::to_string(de) + "-" + std::to_string(ate) + ": \"" + std::string(valor) + "\"");
}

// "ddmmyy" from columns that are not side by side; the zero date for "000000".
Date DataPartesCx(std::string_view linha, int dia, int mes, int ano) {
  // Joining the pairs first gives DataColuna one run of six characters. The parts are apart
  // because the bank writes a year of four digits: with "15032024" at 192-199, starts of 192, 194
  // and 198 pick "15", "03" and "24" and skip the century.
  const std::string texto = std::string(Coluna(linha, dia, dia + 1)) + std::string(Coluna(linha, mes, mes + 1)) +
                            std::string(Coluna(linha, ano, ano + 1));
  // The columns passed are those of the joined text, 1 to 6, not those of the return line.
  return DataColuna(texto, 1, 6);
}

// A fine of a percentage of the face value, in cents: the product of the two, rounded once.
std::int64_t MultaEmCentavosCx(const TTitulo& titulo) {
  // Both factors carry the scale kEscala, so their product carries it twice and is divided by it
  // twice. No further division by 100 is needed, since the hundredth of the percentage cancels the
  // hundred cents of the unit: 2.5% of 150.00 is 2.5 x 150 = 375 cents. Int128 is applied before
  // the multiplication because two scaled amounts may not fit in 64 bits once multiplied.
  const Currency multa = Currency::ArredondaAbnt(
      Int128(Currency::FromDouble(titulo.PercentualMulta).Raw()) * titulo.ValorDocumento().Raw(),
      Int128(Currency::kEscala) * Currency::kEscala, 0);
  // This division is exact: the amount was just rounded to no decimals, so its raw value is a
  // whole multiple of the scale.
  return multa.Raw() / Currency::kEscala;
}

// The orientation lines both Caixa chargings print.
constexpr std::string_view kOrientacaoCx =
    "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
    "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
    "Ouvidoria: 0800 725 7474";
// Held apart from the orientation text because the two constructors join it differently: one puts
// a hyphen before it, the other a new line and padding spaces.
constexpr std::string_view kDominioCx = "caixa.gov.br";

// The constructor stores the address of this object, so it has to outlive the bank objects, as a
// constant at namespace level does. tipoPadrao and codigoPadrao are the answers for a code or kind
// that the tables do not hold.
constexpr TOcorrenciasRetorno kOcorrenciasCaixa{
    .c240 = {.tabelas = {kOcorrencias240Cx}, .lidas = kOcorrenciasSemTexto240Cx},
    .c400 = {.tabelas = {kOcorrencias400Cx}},
    .tipoPadrao = T::toTipoOcorrenciaNenhum,
    .codigoPadrao = ""};


// The fields of the detail record only Caixa's layout says.
enum class CampoCaixa {
  // Counting starts at 0, so these fields take 0 to 15, while those of CNAB 240 start at 100.
  // CampoDetalhe400 tells the two groups apart by that gap, and the SICOB table borrows several of
  // these numbers, so a new field here must stay below 100.
  Beneficiario, Emissao, Modalidade, NossoNumero, DataJuros, CodigoDesconto, Movimento, Especie, DataDesconto,
  Pessoa, Endereco, Cidade, DataMulta, Multa, Instrucao3, Dias,
  // CNAB 240: the beneficiary's code in seven, zeros on the right; the modality; the nosso número past its
  // modality; the issue's code; the layout's 210-212; the message of segment S.
  Codigo240 = 100, Modalidade240, NossoNumero240, Emissao240, Reservado240, Mensagem240
};
// A scoped enum does not turn into an int by itself, and the column tables store the field as an
// int. CampoDetalhe400 and CampoSegmento240 cast it back before their switch.
constexpr int operator+(CampoCaixa c) { return static_cast<int>(c); }

// Caixa's CNAB 240 segments P, Q and R, and S for the messages: one or two in one text (type 2), or lines 3
// to 7 (type 3).
constexpr TColunaDetalhe400 kSegmentoPCx[] = {
    {18, 22, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {23, 23, TDadoDetalhe400::AgenciaDigito, TFormaDetalhe400::Zeros},
    {24, 30, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Codigo240},
    {31, 40, TDadoDetalhe400::Zeros},
    {41, 42, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Modalidade240},
    {43, 57, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCaixa::NossoNumero240},
    {58, 60, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "112"},
    {61, 62, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Emissao240},
    {63, 73, TDadoDetalhe400::NumeroDocumento},
    {74, 77, TDadoDetalhe400::Brancos},
    {78, 85, TDadoDetalhe400::Vencimento},
    {86, 100, TDadoDetalhe400::ValorDocumento},
    {101, 105, TDadoDetalhe400::Zeros},
    {106, 106, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {107, 108, TDadoDetalhe400::EspecieDoc},
    {109, 109, TDadoDetalhe400::AceiteSN},
    {110, 117, TDadoDetalhe400::DataDocumento},
    {118, 118, TDadoDetalhe400::CodigoMoraDadoOuDia},
    {119, 126, TDadoDetalhe400::DataMoraJurosSeHouver},
    {127, 141, TDadoDetalhe400::MoraJurosValorOuZero},
    {142, 142, TDadoDetalhe400::CodigoDesconto},
    {143, 150, TDadoDetalhe400::DataDesconto},
    {151, 165, TDadoDetalhe400::ValorDescontoOuZero},
    {166, 180, TDadoDetalhe400::ValorIOF},
    {181, 195, TDadoDetalhe400::ValorAbatimento},
    {196, 220, TDadoDetalhe400::SeuNumeroOuDocumento},
    {221, 221, TDadoDetalhe400::CodigoProtestoSeHouver},
    {222, 223, TDadoDetalhe400::DiasDeProtestoSeHouver},
    {224, 224, TDadoDetalhe400::CodigoBaixaOuProtesto},
    {225, 227, TDadoDetalhe400::DiasDeBaixa},
    {228, 229, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "09"},
    {230, 239, TDadoDetalhe400::Zeros},
    {240, 240, TDadoDetalhe400::Brancos},
};
// The payer's kind stands in a table of its own because the SICOB layout writes this column by
// another rule, while both layouts share the payer's columns that follow.
constexpr TColunaDetalhe400 kTipoPagadorCx[] = {{18, 18, TDadoDetalhe400::TipoPessoaSacado}};
// The columns after the payer's. 210-212 is a DoBanco column because its content depends on the
// version of the file layout, as CampoSegmento240 decides under Reservado240.
constexpr TColunaDetalhe400 kAvalistaCx[] = {
    {154, 154, TDadoDetalhe400::TipoAvalistaPeloNome},
    {155, 169, TDadoDetalhe400::AvalistaCNPJCPF, TFormaDetalhe400::Zeros},
    {170, 209, TDadoDetalhe400::AvalistaNome},
    {210, 212, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Reservado240},
    {213, 240, TDadoDetalhe400::Brancos},
};
// Joined in column order: 18 here, the shared payer columns from there up to 153, then the
// guarantor from 154 to the end of the record. A change to one piece has to keep the next one
// starting where it stops.
constexpr auto kSegmentoQCx = JuntaColunas400(kTipoPagadorCx, kPagadorSegmentoQ240, kAvalistaCx);
// Columns 18-65 go as zeros, so no discount beyond the one in segment P is sent. The fine sits at
// 66-89 and the payer's e-mail has 50 columns at 180-229.
constexpr TColunaDetalhe400 kSegmentoRCx[] = {
    {18, 65, TDadoDetalhe400::Zeros},
    {66, 66, TDadoDetalhe400::CodigoMultaFixaOuTaxa},
    {67, 74, TDadoDetalhe400::DataMultaCodigo},
    {75, 89, TDadoDetalhe400::MultaValorOuZero},
    {90, 179, TDadoDetalhe400::Brancos},
    {180, 229, TDadoDetalhe400::SacadoEmail},
    {230, 240, TDadoDetalhe400::Brancos},
};
// SegmentoDoTitulo240 recognises this segment by the address of this array. It must stay the very
// object that kSegmentosCx points to: a copy with equal columns would not be recognised.
constexpr TColunaDetalhe400 kSegmentoS2Cx[] = {
    {18, 20, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "200"},
    {21, 160, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Mensagem", +CampoCaixa::Mensagem240},
    {161, 162, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "00"},
    {163, 240, TDadoDetalhe400::Brancos},
};
// Five messages of 40 columns each run from 19 to 218, as 19 + 5 x 40 = 219 is where the closing
// blanks start.
constexpr TColunaDetalhe400 kSegmentoS3Cx[] = {
    {18, 18, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "3"},
    {19, 58, TDadoDetalhe400::LinhaMensagem, TFormaDetalhe400::Texto, {}, 3},
    {59, 98, TDadoDetalhe400::LinhaMensagem, TFormaDetalhe400::Texto, {}, 4},
    {99, 138, TDadoDetalhe400::LinhaMensagem, TFormaDetalhe400::Texto, {}, 5},
    {139, 178, TDadoDetalhe400::LinhaMensagem, TFormaDetalhe400::Texto, {}, 6},
    {179, 218, TDadoDetalhe400::LinhaMensagem, TFormaDetalhe400::Texto, {}, 7},
    {219, 240, TDadoDetalhe400::Brancos},
};
// The order here is the order of the records of a title. Both S entries are marked DoBanco, so
// SegmentoDoTitulo240 is asked about them, and its answer lets at most one of the two through.
constexpr TSegmento240 kSegmentosCx[] = {
    {'P', kSegmentoPCx},
    {'Q', kSegmentoQCx},
    {'R', kSegmentoRCx},
    {'S', kSegmentoS2Cx, TQuandoSegmento240::DoBanco},
    {'S', kSegmentoS3Cx, TQuandoSegmento240::DoBanco},
};

// The detail record of Caixa's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheCaixa[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {2, 3, TDadoDetalhe400::InscricaoCedente},
    {4, 17, TDadoDetalhe400::CNPJCPFCedente, TFormaDetalhe400::Zeros},
    {18, 27, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Beneficiario},
    {28, 29, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Emissao},
    {30, 31, TDadoDetalhe400::Zeros},
    {32, 56, TDadoDetalhe400::SeuNumero},
    {57, 58, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Modalidade},
    {59, 73, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCaixa::NossoNumero},
    {74, 77, TDadoDetalhe400::Brancos},
    {78, 83, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::DataJuros},
    {84, 84, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::CodigoDesconto},
    {85, 106, TDadoDetalhe400::Brancos},
    {107, 108, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "01"},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "104"},
    {143, 147, TDadoDetalhe400::Zeros},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Especie},
    {150, 150, TDadoDetalhe400::AceiteSN},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 158, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Zeros},
    {159, 160, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Zeros},
    {161, 173, TDadoDetalhe400::MoraJurosValorOuZero},
    {174, 179, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::DataDesconto},
    {180, 192, TDadoDetalhe400::ValorDescontoOuZero},
    {193, 205, TDadoDetalhe400::ValorIOF},
    {206, 218, TDadoDetalhe400::ValorAbatimento},
    {219, 220, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Pessoa},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 314, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoCaixa::Endereco},
    {315, 326, TDadoDetalhe400::SacadoBairro},
    {327, 334, TDadoDetalhe400::SacadoCEP, TFormaDetalhe400::ZerosDoNumero},
    {335, 349, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Cidade do pagador", +CampoCaixa::Cidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 357, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::DataMulta},
    {358, 367, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Valor da multa", +CampoCaixa::Multa},
    {368, 389, TDadoDetalhe400::AvalistaNome},
    {390, 391, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCaixa::Instrucao3},
    {392, 393, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Dias para protesto ou baixa", +CampoCaixa::Dias},
    {394, 394, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {395, 400, TDadoDetalhe400::Sequencia},
};

// The fields Caixa's and SICOB's details write alike.
std::optional<std::string> CampoComumCx(CampoCaixa campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  const bool comDesconto = titulo.ValorDesconto.Raw() > 0;
  switch (campo) {
    case CampoCaixa::DataJuros:
      // Both an interest amount and a date are needed; a title with interest but no date goes with
      // zeros here. The SICOB layout's CNAB 240 field differs, as it falls back to the day after
      // the due date.
      return titulo.ValorMoraJuros > 0 && !titulo.DataMoraJuros.IsZero() ? titulo.DataMoraJuros.Formata("ddmmyy")
                                                                          : "000000";
    case CampoCaixa::DataDesconto:
      // Chosen in this order: no discount amount gives zeros, whatever the date says; a discount
      // dated up to 1 January 2000 gives "777777"; a later date is written as it is. The first
      // test has to come first, or a title without discount could take one of the other two.
      return !comDesconto                               ? "000000"
             : titulo.DataDesconto <= Date(2000, 1, 1) ? "777777"
                                                        : titulo.DataDesconto.Formata("ddmmyy");
    // A payer of a kind other than pFisica is written as a company.
    case CampoCaixa::Pessoa: return s.Pessoa == TPessoaBoleto::pFisica ? "01" : "02";
    case CampoCaixa::Endereco:
      // The separators are fixed, so an empty part leaves its own behind: "Rua A", "10" and no
      // complement give "Rua A, 10 " with a space at the end. Fitting the text to 40 columns is
      // left to the column's Abreviado form.
      return std::string(Apara(s.Logradouro)) + ", " + std::string(Apara(s.Numero)) + " " +
             std::string(Apara(s.Complemento));
    case CampoCaixa::Cidade: return std::string(Apara(s.Cidade));
    // The amount goes out as a whole number of cents, and zero without a percentage: 2% of 100.00
    // gives "200".
    case CampoCaixa::Multa: return std::to_string(titulo.PercentualMulta > 0 ? MultaEmCentavosCx(titulo) : 0);
    // nullopt tells the caller that the field is not among the shared ones. Both CampoDetalhe400
    // methods turn it into empty text, so a field number nobody handles ends as an empty column
    // and raises nothing here.
    default: return std::nullopt;
  }
}

}  // namespace

namespace {

// The columns of Caixa's CNAB 400 return detail; the wallet comes from the modality at 57-58.
constexpr TColunaRetorno400 kRetorno400Caixa[] = {
    {32, 56, TCampoRetorno400::SeuNumero},           {117, 126, TCampoRetorno400::NumeroDocumento},
    {109, 110, TCampoRetorno400::Ocorrencia},        {111, 116, TCampoRetorno400::DataOcorrencia},
    {147, 152, TCampoRetorno400::Vencimento},        {153, 165, TCampoRetorno400::ValorDocumento},
    {215, 227, TCampoRetorno400::ValorIOF},          {228, 240, TCampoRetorno400::ValorAbatimento},
    {241, 253, TCampoRetorno400::ValorDesconto},     {254, 266, TCampoRetorno400::ValorRecebido},
    {267, 279, TCampoRetorno400::ValorMoraJuros},    {280, 292, TCampoRetorno400::ValorOutrosCreditos},
    {176, 188, TCampoRetorno400::ValorDespesaCobranca}, {294, 299, TCampoRetorno400::DataCredito},
};

// SICOB's, on Banco do Brasil's seven-character layout; the credit date is read when 176-181 holds one.
constexpr TColunaRetorno400 kRetorno400Sicob[] = {
    {107, 108, TCampoRetorno400::Carteira},          {39, 63, TCampoRetorno400::SeuNumero},
    {117, 126, TCampoRetorno400::NumeroDocumento},   {109, 110, TCampoRetorno400::Ocorrencia},
    {111, 116, TCampoRetorno400::DataOcorrencia},    {147, 152, TCampoRetorno400::Vencimento},
    {153, 165, TCampoRetorno400::ValorDocumento},    {215, 227, TCampoRetorno400::ValorIOF},
    {228, 240, TCampoRetorno400::ValorAbatimento},   {241, 253, TCampoRetorno400::ValorDesconto},
    {254, 266, TCampoRetorno400::ValorRecebido},     {267, 279, TCampoRetorno400::ValorMoraJuros},
    {280, 292, TCampoRetorno400::ValorOutrosCreditos}, {182, 188, TCampoRetorno400::ValorDespesaCobranca},
    {189, 201, TCampoRetorno400::ValorOutrasDespesas},
};

}  // namespace

namespace {

using R = TCampoRetorno400;

// Caixa's segment T: the document at 59-69 and the paying bank and agency at 97-104; its modality, nosso
// número, payer and dates are its own.
constexpr TColunaRetorno400 kSegmentoT240Cx[] = {
    {59, 69, R::NumeroDocumento},       {16, 17, R::Ocorrencia},     {82, 96, R::ValorDocumento},
    {199, 213, R::ValorDespesaCobranca}, {97, 99, R::LiquidacaoBanco}, {100, 104, R::LiquidacaoAgencia},
};
// The SICOB layout's: the document at 59-69 and the seu número at 106-130, FEBRABAN's "Identificação do Título na
// Empresa", which the remittance writes at segment P 196-220.
constexpr TColunaRetorno400 kSegmentoT240Sicob[] = {
    {59, 69, R::NumeroDocumento},  {106, 130, R::SeuNumero}, {16, 17, R::Ocorrencia},
    {74, 81, R::Vencimento}, {82, 96, R::ValorDocumento},    {199, 213, R::ValorDespesaCobranca},
};

}  // namespace

namespace {

using HCx = TDadoHeader240;
using FCx = TFormaColuna;
// These number the DoBanco columns of the two header tables below, a series apart from
// CampoCaixa's: they are answered by CampoHeader240 and not by CampoSegmento240.
constexpr int kCodigoSeteCx = 1, kCodigoLoteCx = 2;

// Caixa's file header: no agreement, the agency's digit ("0" when none), the beneficiary code of seven
// characters at 59-65, its name, the environment at 192-211.
constexpr TColunaHeader240 kHeaderArquivo240Cx[] = {
    {1, 3, HCx::Banco},         {4, 7, HCx::Constante, FCx::Texto, "0000"}, {8, 8, HCx::Constante, FCx::Texto, "0"},
    {9, 17, HCx::Brancos},      {18, 18, HCx::TipoInscricao},          {19, 32, HCx::CNPJCPF, FCx::Zeros},
    {33, 52, HCx::Zeros},       {53, 57, HCx::AgenciaSoDigitos, FCx::Zeros}, {58, 58, HCx::AgenciaDigitoOuZero},
    {59, 65, HCx::DoBanco, FCx::Texto, {}, kCodigoSeteCx}, {66, 71, HCx::Zeros}, {72, 72, HCx::Constante, FCx::Texto, "0"},
    {73, 102, HCx::NomeCedente}, {103, 132, HCx::Texto, FCx::Texto, "CAIXA ECONOMICA FEDERAL"}, {133, 142, HCx::Brancos},
    {143, 143, HCx::Constante, FCx::Texto, "1"}, {144, 151, HCx::DataArquivo}, {152, 157, HCx::Hora},
    {158, 163, HCx::NumeroRemessa}, {164, 166, HCx::VersaoArquivo},   {167, 171, HCx::Zeros},
    {172, 191, HCx::Brancos},   {192, 211, HCx::Ambiente},             {212, 240, HCx::Brancos},
};
// And its lot header: the seven-character code at 34-40, the code again at 60-65 unless of seven digits.
constexpr TColunaHeader240 kHeaderLote240Cx[] = {
    {1, 3, HCx::Banco},         {4, 7, HCx::Constante, FCx::Texto, "0001"}, {8, 8, HCx::Constante, FCx::Texto, "1"},
    {9, 9, HCx::Constante, FCx::Texto, "R"}, {10, 11, HCx::Constante, FCx::Texto, "01"},
    {12, 13, HCx::Constante, FCx::Texto, "00"}, {14, 16, HCx::VersaoLote}, {17, 17, HCx::Brancos},
    {18, 18, HCx::TipoInscricao}, {19, 33, HCx::CNPJCPF, FCx::Zeros},  {34, 40, HCx::DoBanco, FCx::Texto, {}, kCodigoSeteCx},
    {41, 53, HCx::Zeros},       {54, 58, HCx::AgenciaSoDigitos, FCx::Zeros}, {59, 59, HCx::AgenciaDigitoOuZero},
    {60, 65, HCx::DoBanco, FCx::Zeros, {}, kCodigoLoteCx}, {66, 72, HCx::Zeros}, {73, 73, HCx::Constante, FCx::Texto, "0"},
    {74, 103, HCx::NomeCedente}, {104, 183, HCx::Brancos},             {184, 191, HCx::NumeroRemessa},
    {192, 199, HCx::DataArquivo}, {200, 207, HCx::Zeros},              {208, 240, HCx::Brancos},
};

// Caixa's lot trailer: the simple titles' count and sum, zeros to 92 and blanks after.
constexpr TColunaTrailer240 kTrailerLote240Cx[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 29, TDadoTrailer240::TitulosLote},
    {30, 46, TDadoTrailer240::ValorLote},     {47, 92, TDadoTrailer240::Zeros},
    {93, 240, TDadoTrailer240::Brancos},
};
// And the SICOB layout's: zeros and blanks by turns.
constexpr TColunaTrailer240 kTrailerLote240Sicob[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 46, TDadoTrailer240::Zeros},
    {47, 69, TDadoTrailer240::Brancos},       {70, 92, TDadoTrailer240::Zeros},
    {93, 240, TDadoTrailer240::Brancos},
};

}  // namespace

// The tables are constants of this file that the base class reads, so nothing here has to be
// released. The layout versions set below are starting values: CodigoSeteDigitos looks at them
// again on each use, so a later change of version alters the code's width, the barcode and the
// headers without a new object.
TCaixaEconomica::TCaixaEconomica(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeaderArquivo240 = kHeaderArquivo240Cx;
  ColunasHeaderLote240 = kHeaderLote240Cx;
  ColunasTrailerLote240 = kTrailerLote240Cx;
  ColunasTrailerArquivo240 = kTrailerArquivo240Brancos;
  ColunasSegmentoT240 = kSegmentoT240Cx;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  LoteRetorno240 = true;
  ColunasDetalhe400 = kDetalheCaixa;
  OcorrenciasRetorno = &kOcorrenciasCaixa;
  Numero = 104;
  Digito = 0;
  Nome = "Caixa Economica Federal";
  TamanhoAgencia = 5;
  // Fifteen digits past the modality. FormatarNossoNumero fills to the same width, so the two have
  // to change together.
  TamanhoMaximoNossoNum = 15;
  TamanhoCarteira = 2;
  ColunasRetorno400 = kRetorno400Caixa;
  LayoutVersaoArquivo = 50;
  LayoutVersaoLote = 30;
  // The same three codes that RegrasConta offers as kinds of interest and PreencherTituloConta
  // turns into an amount.
  CodigosMoraAceitos = "123";
  // Emptied first, so that the slip carries this text alone and not also whatever lines were there
  // before.
  OrientacoesBanco.clear();
  OrientacoesBanco.push_back(std::string(kOrientacaoCx) + " - " + std::string(kDominioCx));
  SegmentosRemessa240 = kSegmentosCx;
}

// File version 7 is enough by itself, while 107 counts only together with lot version 67. The 50
// and 30 of the constructor give false, so the code has six digits unless the versions are
// changed. The answer affects the free field of the barcode, the CNAB 240 headers and the
// beneficiary columns of CNAB 400.
bool TCaixaEconomica::CodigoSeteDigitos() const {
  return (LayoutVersaoArquivo == 107 && LayoutVersaoLote == 67) || LayoutVersaoArquivo == 7;
}

std::string TCaixaEconomica::GetLocalPagamento() const {
  return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

// Acceptance is written as "A" and not as the "S" the name suggests; a value other than atSim
// gives "N".
std::string TCaixaEconomica::DefineAceiteSN(const TTitulo& titulo) const {
  return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
}

// The empty body leaves the agency's check digit optional for this bank. The header tables match
// that: they write "0" where no digit was given.
void TCaixaEconomica::EhObrigatorioAgenciaDV() const {}

// The first digit tells the wallet, 1 for "RG" and 2 for "SR", and the second who sends the slip,
// 4 for the beneficiary and 1 otherwise. "RG" sent by the beneficiary is therefore "14", and "SR"
// sent by the bank "21". The comparison is exact, and an empty wallet is refused like an unknown
// one.
std::string TCaixaEconomica::DefineModalidade(const TTitulo& titulo) const {
  const bool cedente = titulo.CarteiraEnvio == TCarteiraEnvio::tceCedente;
  if (titulo.Carteira() == "RG") return cedente ? "14" : "11";
  if (titulo.Carteira() == "SR") return cedente ? "24" : "21";
  throw EBoletoException(kCarteiraInvalidaCx);
}

// The way back from DefineModalidade. Who sends the slip is lost on the way: 11 and 14 both become
// "RG". Zero is refused too, so CarteiraDaLinha keeps it from getting here.
std::string TCaixaEconomica::CarteiraDaModalidade(int modalidade) {
  switch (modalidade) {
    case 11: case 14: return "RG";
    case 21: case 24: return "SR";
    default: throw EBoletoException("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
  }
}

// Seventeen digits: two of modality and fifteen of number. Number "123" in wallet "RG", sent by
// the beneficiary, gives "14000000000000123". The barcode and the remittance cut this text by
// position, so its length and order must hold.
std::string TCaixaEconomica::FormatarNossoNumero(const TTitulo& titulo) const {
  return DefineModalidade(titulo) + ZerosNoCampo(SoDigitos(titulo.NossoNumero()), 15, "Nosso Número");
}

// The leading zeros are part of the code for the check digit and the free field. "1234" becomes
// "001234", or "0001234" when CodigoSeteDigitos holds.
std::string TCaixaEconomica::FormatarCodigoCedente() const {
  return ZerosNoCampo(Cedente().CodigoCedente, CodigoSeteDigitos() ? 7 : 6, "Código do beneficiário");
}

// The digit covers the modality as well as the number, so changing the wallet or the sender
// changes it. For "14000000000000001" the sum is 1 x 9 + 4 x 2 + 1 x 9 = 26, and 26 mod 11 prints
// "4".
std::string TCaixaEconomica::CalcularDigitoVerificador(const TTitulo& titulo) {
  return DigitoCaixa(Modulo(), FormatarNossoNumero(titulo));
}

// The title plays no part. The digit is taken over the zero-filled code: "123457" gives 7x9 + 5x8
// + 4x7 + 3x6 + 2x5 + 1x4 = 163, and 163 mod 11 prints "9".
std::string TCaixaEconomica::CalcularDVCedente(const TTitulo&) {
  return DigitoCaixa(Modulo(), FormatarCodigoCedente());
}

std::string TCaixaEconomica::MontarCodigoBarras(const TTitulo& titulo) {
  const std::string f = FormatarNossoNumero(titulo);
  // Both branches yield seven characters: a code of six digits brings its check digit, a code of
  // seven goes without one. That keeps the positions after it the same in both cases.
  std::string campo = CodigoSeteDigitos() ? FormatarCodigoCedente() : FormatarCodigoCedente() + CalcularDVCedente(titulo);
  // The modality is not kept together but split among the parts of the number. From
  // "14000000000000123" come "000", "1", "000", "4" and "000000123", 17 digits in all.
  campo += f.substr(2, 3) + f.substr(0, 1) + f.substr(5, 3) + f.substr(1, 1) + f.substr(8, 9);
  // The last digit covers the 24 characters before it and completes a free field of 25. It must be
  // taken after the parts are joined and before it is appended.
  campo += DigitoCaixa(Modulo(), campo);
  // The qualified name is needed: inside the class the method of the same name hides the free
  // function that builds the whole barcode from the free field.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campo,
                                        IdentificaTitulo(&titulo));
}

// The printed form of the number, such as "14000000000000123-1": the digits weigh 3x9 + 2x8 + 1x7
// + 4x2 + 1x9 = 67, and 67 mod 11 is 1.
std::string TCaixaEconomica::MontarCampoNossoNumero(const TTitulo& titulo) {
  return FormatarNossoNumero(titulo) + "-" + CalcularDigitoVerificador(titulo);
}

// The code is shown as the beneficiary's record holds it, while the digit after the hyphen is
// worked out over the zero-filled code. Agency "01234" with code "123457" prints "1234/123457-9".
std::string TCaixaEconomica::MontarCampoCodigoCedente(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return Ultimos(c.Agencia(), 4) + "/" + c.CodigoCedente + "-" + CalcularDVCedente(titulo);
}

void TCaixaEconomica::IniciaRemessa240(int NumeroRemessa) {
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  // The sum starts from zero for each file. Without this, a remittance that stopped before its
  // trailer would leave its titles in the total of the next one.
  fValorTotalDocs = Currency();
}

// With a code of six digits the lot header carries it twice, filled to seven at 34-40 and plain at
// 60-65. A code of seven does not fit the second field, which then goes as zeros.
std::string TCaixaEconomica::CampoHeader240(int campo) const {
  const std::string codigo = FormatarCodigoCedente();
  if (campo == kCodigoSeteCx) return SeteComZerosADireitaCx(codigo);
  return CodigoSeteDigitos() ? "0" : codigo;
}

// A title without messages gets no segment S. The comparison pairs the number of messages with the
// segment asked about: with two messages the type 2 segment answers true and the type 3 false, and
// with five it is the other way round.
bool TCaixaEconomica::SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const {
  if (titulo.Mensagem.empty()) return false;
  return (titulo.Mensagem.size() < 3) == (segmento.colunas.data() == kSegmentoS2Cx);
}

// Adds to the lot's sum, which ContagemTrailer240 later hands over. It counts on one call for each
// title written; a second call would put the title's value in the trailer twice.
void TCaixaEconomica::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  fValorTotalDocs += titulo.ValorDocumento();
}

std::string TCaixaEconomica::CampoSegmento240(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoCaixa>(campo)) {
    case CampoCaixa::Codigo240: return SeteComZerosADireitaCx(FormatarCodigoCedente());
    case CampoCaixa::Modalidade240: return DefineModalidade(titulo);
    case CampoCaixa::NossoNumero240: {
      // A title without a number yet goes as "0", which the column fills to fifteen zeros, so that
      // the record shows plainly that none was given.
      const std::string nossoNumero = Apara(titulo.NossoNumero()).empty() ? std::string() : FormatarNossoNumero(titulo);
      // The first two characters are dropped because columns 41-42 already carry the modality; the
      // other fifteen fill 43-57.
      return nossoNumero.empty() ? "0" : nossoNumero.substr(2);
    }
    // A title pre-issued by the bank is issued and sent by it.
    case CampoCaixa::Emissao240:
      // The switch names its cases without a default. A new kind of issue needs a line here, or it
      // would fall to the empty text below and leave columns 61-62 blank.
      switch (Cedente().ResponEmissao) {
        case TResponEmissao::tbCliEmite: return "20";
        case TResponEmissao::tbBancoEmite:
        case TResponEmissao::tbBancoPreEmite: return "11";
        case TResponEmissao::tbBancoReemite: return "41";
        case TResponEmissao::tbBancoNaoReemite: return "50";
      }
      return {};
    // The file version alone decides: at 50 the columns 210-212 stay blank, at another version
    // they are zeros.
    case CampoCaixa::Reservado240: return LayoutVersaoArquivo == 50 ? "" : "000";
    case CampoCaixa::Mensagem240: {
      const std::vector<std::string>& m = titulo.Mensagem;
      // Reads the first message without a test, so the list must not be empty; SegmentoDoTitulo240
      // sees to that by choosing type 2 for one or two messages. "A" and "B" give "A / B", to be
      // fitted into 140 columns.
      return m.size() == 1 ? m[0] : m[0] + " / " + m[1];
    }
    default: return {};
  }
}

TContagem240 TCaixaEconomica::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  // The first text of the remittance holds the headers and the ones after it a title each, so the
  // titles are the size less one: three texts mean two titles. The value comes from the sum
  // TituloEscrito240 has built up.
  const TContagem240 n{0, static_cast<std::int64_t>(ARemessa.size()) - 1, fValorTotalDocs, 0};
  // The sum was copied into the result first and is cleared here, so asking a second time would
  // give a total of zero.
  fValorTotalDocs = Currency();
  return n;
}

void TCaixaEconomica::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // The file's date is the one set by the caller, and today when none is set. A fixed date makes
  // the header repeatable.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  // The beneficiary code has seven columns at 31-37: a code of seven digits fills them and one of
  // six leaves the last blank. "007" at 101-103 goes with the longer code, so both must follow
  // CodigoSeteDigitos. The header is record 000001, and the details count on from it.
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 30, Ultimos(c.Agencia(), 4))
      .Texto(31, 37, FormatarCodigoCedente())
      .Brancos(38, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "104")
      .Abreviado(80, 94, "C ECON FEDERAL", "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Texto(101, 103, CodigoSeteDigitos() ? "007" : "")
      .Brancos(104, 389)
      .Numero(390, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Overwrites the first two instructions of the title, whatever it held. The first is "01" when a
// protest date lies after the due date and "02" otherwise; a protest date equal to the due date
// counts as none. CampoDetalhe400 uses the same test for the days at 392-393, so the instruction
// and the days stay consistent.
void TCaixaEconomica::PreparaDetalhe400(TTitulo& titulo) {
  const bool protestoDepois = !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento();
  titulo.Instrucao1 = protestoDepois ? "01" : "02";
  titulo.Instrucao2 = "00";
}

std::string TCaixaEconomica::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Numbers from 100 up belong to the segments of CNAB 240 and are passed on, so either kind of
  // record can be filled through this one method.
  if (campo >= +CampoCaixa::Codigo240) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  const bool comDesconto = titulo.ValorDesconto.Raw() > 0;
  const bool comMulta = titulo.PercentualMulta > 0;
  switch (static_cast<CampoCaixa>(campo)) {
    case CampoCaixa::Beneficiario: {
      const std::string codigo = FormatarCodigoCedente();
      // Ten columns either way: "000" and seven digits, or four digits of agency and six of code.
      // Agency "01234" with code "123457" gives "1234123457".
      return CodigoSeteDigitos() ? "000" + codigo : ZerosAEsquerda(Ultimos(SoDigitos(c.Agencia()), 4), 4) + codigo;
    }
    // Who issues and sends: the bank, or the beneficiary for every other choice, as segment P's codes read.
    case CampoCaixa::Emissao: return c.ResponEmissao == TResponEmissao::tbCliEmite ? "20" : "11";
    case CampoCaixa::Modalidade: return DefineModalidade(titulo);
    case CampoCaixa::NossoNumero: return NossoNumeroRemessaCx(titulo);
    case CampoCaixa::CodigoDesconto:
      // The kind of discount matters only when there is an amount: a title with a kind chosen but
      // nothing to deduct goes as "0". A kind not named in the switch counts as "1", an amount up
      // to a date.
      if (!comDesconto) return "0";
      switch (titulo.TipoDesconto) {
        case TTipoDesconto::tdPercentualAteDataInformada: return "2";
        case TTipoDesconto::tdValorAntecipacaoDiaCorrido: return "3";
        case TTipoDesconto::tdValorAntecipacaoDiaUtil: return "4";
        case TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido: return "5";
        case TTipoDesconto::tdPercentualSobreValorNominalDiaUtil: return "6";
        default: return "1";
      }
    // The code comes from the CNAB 400 table, as TipoOcorrenciaToCodRemessa would give the CNAB
    // 240 number for the same movement.
    case CampoCaixa::Movimento: return CodigoDoMovimento(kMovimentos400Cx, titulo.OcorrenciaOriginal.Tipo);
    case CampoCaixa::Especie: return Especie400Cx(titulo.EspecieDoc);
    // The fine's date, else the interest's.
    case CampoCaixa::DataMulta:
      // Three steps: zeros without a fine, the fine's own date, else the interest's, which is
      // again zeros when the title has no interest or no date for it. The optional can be read
      // directly because CampoComumCx has a case for DataJuros.
      if (!comMulta) return "000000";
      return !titulo.DataMulta.IsZero() ? titulo.DataMulta.Formata("ddmmyy") : *CampoComumCx(CampoCaixa::DataJuros, titulo);
    case CampoCaixa::Instrucao3: return std::string(Apara(titulo.Instrucao3));
    // The days to protest, else to write off, else 99.
    case CampoCaixa::Dias:
      // Protest comes before write-off: a title with both dates sends the days to protest, in line
      // with instruction "01". A due date of 10 March with protest on 15 March gives "5". A date
      // on or before the due date is passed over, and the next choice is tried.
      if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento())
        return std::to_string(DiasEntreCx(titulo.Vencimento(), titulo.DataProtesto()));
      if (!titulo.DataBaixa.IsZero() && titulo.DataBaixa > titulo.Vencimento())
        return std::to_string(DiasEntreCx(titulo.Vencimento(), titulo.DataBaixa));
      // Without a later protest or write-off date the two columns are still filled, and the
      // instruction set by PreparaDetalhe400 is then "02".
      return "99";
    default: break;
  }
  // The fields shared with the SICOB layout leave the switch by its default and are answered here.
  return CampoComumCx(static_cast<CampoCaixa>(campo), titulo).value_or(std::string());
}

// Columns 59-73: the nosso número without its first two digits; modality 11 goes without one.
std::string TCaixaEconomica::NossoNumeroRemessaCx(const TTitulo& titulo) const {
  // The detail and the message record both take the number from here, so the two records of a
  // title cannot differ in it. "14000000000000123" gives "000000000000123".
  return (DefineModalidade(titulo) == "11" ? std::string(20, '0') : FormatarNossoNumero(titulo)).substr(2);
}

// The messages go in a type 2 record after the detail.
void TCaixaEconomica::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                  std::vector<std::string>& registros) {
  // Without messages the title has its detail alone, and no sequence number is used up.
  if (titulo.Mensagem.empty()) return;
  const TCedente& c = Cedente();
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  m.Constante(1, 1, "2")
      .Texto(2, 3, c.TipoInscricao == TPessoaBoleto::pFisica ? "01" : "02")
      .Zeros(4, 17, SoDigitos(c.CNPJCPF()))
      .Texto(18, 21, Ultimos(SoDigitos(c.Agencia()), 4))
      .Texto(22, 28, FormatarCodigoCedente())
      .Brancos(29, 56)
      .Texto(57, 58, DefineModalidade(titulo))
      .Zeros(59, 73, NossoNumeroRemessaCx(titulo), "Nosso Número")
      .Brancos(74, 106)
      .Constante(107, 108, "01")
      .Texto(109, 110, CodigoDoMovimento(kMovimentos400Cx, titulo.OcorrenciaOriginal.Tipo))
      .Brancos(111, 139)
      .Constante(140, 142, "104");
  // The fields are 40 columns wide, from 143 for the first to 343-382 for the sixth, right before
  // the blanks at 383. They are written even when messages are lacking, with empty text, so the
  // record keeps its full width.
  for (std::size_t i = 0; i < 6; ++i) {
    const int de = 143 + static_cast<int>(i) * 40;
    m.Abreviado(de, de + 39, i < titulo.Mensagem.size() ? titulo.Mensagem[i] : std::string(), "Mensagem");
  }
  // The sequence counts the records before this title's and those already in the list: with 4
  // before and 2 in the list, this one is 7. It is worked out before the record is added, or it
  // would count itself.
  m.Brancos(383, 394).Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1,
                             "Sequência do registro");
  registros.push_back(m.Linha());
}

// Answers with CNAB 240 numbers whatever layout is in use; the CNAB 400 records do not call it.
std::string TCaixaEconomica::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentos240Cx, tipo);
}

TTipoOcorrencia TCaixaEconomica::CodOcorrenciaToTipoRemessa(int codigo) const {
  const T tipo = TipoDoMovimento(kMovimentos240Cx, codigo);
  // An answer of toRemessaRegistrar is taken as a sign that the main table has nothing more
  // specific, and the read-only table is asked next: that is how 48 becomes
  // toRemessaAlterarValorMinimo. Code 48 stays out of the table used for writing.
  return tipo != T::toRemessaRegistrar ? tipo : TipoDoMovimento(kMovimentosLidos240Cx, codigo);
}

std::string TCaixaEconomica::CodigoLiquidacao_Descricao(int codigo) {
  // The channels are numbered from 2 and the array from 0, hence the shift: 2 reads entry 0, "Casa
  // Lotérica", 8 reads entry 6, "Em Cartório", and 14 the last, "Protestado". This test keeps the
  // index inside the 13 entries, so it must change if the list grows.
  if (codigo < 2 || codigo > 14) return {};
  return std::string(kCanaisCx[static_cast<std::size_t>(codigo - 2)]);
}

// The layout is settled first, since the same code means different things in the two, and then the
// kind of the occurrence picks the table. Kinds without reasons give empty text; an unknown code
// of a kind that has a general list gives "NN - Outros Motivos".
std::string TCaixaEconomica::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string fallback = OutrosMotivosCx(codigo);
  if (Layout240()) {
    if (UmCx(tipo, {T::toRetornoAlteracaoOutrosDadosRejeitada, T::toRetornoInstrucaoRejeitada,
                  T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado})) {
      // The bank follows the FEBRABAN list up to 67 and words the codes above it its own way.
      if (codigo >= 1 && codigo <= 99)
        if (const auto texto = MotivoFebraban240(codigo, TPrefixoMotivo::Hifen, kMotivosProprios240Cx)) return *texto;
      return fallback;
    }
    if (UmCx(tipo, {T::toRetornoBaixado, T::toRetornoLiquidado})) {
      const std::string canal = CodigoLiquidacao_Descricao(codigo);
      // Settled and written-off titles carry a channel in the place of a reason: 2 reads "02-Casa
      // Lotérica", and 15, beyond the list, "15 - Outros Motivos".
      return canal.empty() ? fallback : ZerosAEsquerda(std::to_string(codigo), 2) + "-" + canal;
    }
    if (tipo == T::toRetornoDebitoTarifas)
      return TarifaFebraban240(codigo, TPrefixoMotivo::Hifen, kTarifasPropriasCx).value_or(fallback);
    return {};
  }
  if (UmCx(tipo, {T::toRetornoBaixado, T::toRetornoLiquidado})) {
    // CNAB 400 words channels 2 and 7 in its own way, so they are answered before the shared list
    // is asked.
    if (codigo == 2) return "02-Unidade Lotérica";
    if (codigo == 7) return "07-Correspondente CAIXAqui";
    // These codes have a text in the shared list but not in this layout, so they must be turned
    // away before the lookup below. Code 3 still gives "03-Agências CAIXA", and 11 is the last one
    // accepted.
    if (codigo == 5 || codigo > 11) return fallback;
    const std::string canal = CodigoLiquidacao_Descricao(codigo);
    return canal.empty() ? fallback : ZerosAEsquerda(std::to_string(codigo), 2) + "-" + canal;
  }
  // Refusals and overdue fees have short tables of their own. A code they lack gives empty text
  // here, without the general wording.
  if (tipo == T::toRetornoRegistroRecusado) return TextoDaTabelaCx(kMotivosRecusa400Cx, codigo);
  if (tipo == T::toRetornoTarifaDeManutencaoDeTitulosVencidos) return TextoDaTabelaCx(kMotivosTarifaVencido400Cx, codigo);
  return {};
}

void TCaixaEconomica::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string agencia(Apara(Coluna(header, 53, 57)));
  // The version at 164-166 decides where the code ends: in "047" it has six digits at 59-64 and
  // its check digit at 65, otherwise five at 59-63 and the digit at 64. Reading by the wrong
  // version would move one digit of the code into the check digit.
  const bool v47 = Coluna(header, 164, 166) == "047";
  const std::string codigo(Apara(v47 ? Coluna(header, 59, 64) : Coluna(header, 59, 63)));
  const std::string digito(v47 ? Coluna(header, 65, 65) : Coluna(header, 64, 64));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  // The dates of the lot header have a four-digit year, so the pairs are picked around the
  // century. A zero date leaves what the engine already holds, where a plain assignment would
  // erase it.
  if (const Date d = DataPartesCx(lote, 192, 194, 198); !d.IsZero()) b.DataArquivo = d;
  if (const Date d = DataPartesCx(lote, 200, 202, 206); !d.IsZero()) b.DataCreditoLanc = d;

  TCedente& c = Cedente();
  const bool fisica = Coluna(header, 18, 18) == "1";
  // The kind is set ahead of the document because the same answer tells InscricaoLote240 how to
  // read it.
  c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  const std::string documento = InscricaoLote240(lote, fisica);
  ValidarDadosRetorno(agencia, codigo + digito, documento, true);
  // The data of the file replaces the beneficiary's only on request. Without it the file is
  // compared with the beneficiary already there, and his name, agency and account stay as they
  // were.
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    AssumeCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(codigo);
    c.ContaDigito = digito;
    // The code is kept whole, digit included, while the account holds it without: "12345" and "6"
    // become account "12345", digit "6" and code "123456".
    c.CodigoCedente = codigo + digito;
    c.TipoInscricao = Coluna(lote, 18, 18) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  }
}

std::string TCaixaEconomica::CarteiraDaLinha(std::string_view linha, int de) {
  const auto modalidade = NumeroDoTexto(Coluna(linha, de, de + 1));
  // A modality of zero, or one that is no number, leaves the wallet empty and is not an error.
  // Another number is decoded, so "14" gives "RG" and "31" throws.
  return modalidade.value_or(0) != 0 ? CarteiraDaModalidade(static_cast<int>(*modalidade)) : std::string();
}

void TCaixaEconomica::ConfereModalidade(std::string_view linha, int de, std::size_t numeroLinha) {
  try {
    // Called for its exception alone; the wallet it returns is dropped. A line that passes here
    // will not throw when the reading method decodes the same columns again.
    CarteiraDaLinha(linha, de);
  } catch (const EBoletoException& e) {
    // The message is rebuilt with the number of the line, which CarteiraDaModalidade does not
    // know.
    throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: " + e.what());
  }
}

void TCaixaEconomica::ConfereSegmentoT240(std::string_view linha, std::size_t numeroLinha) const {
  // The modality of a CNAB 240 return is at 40-41, the same columns LerSegmentoT240 reads; the two
  // positions must change together.
  ConfereModalidade(linha, 40, numeroLinha);
}

void TCaixaEconomica::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  t.SeuNumero = std::string(Apara(TextoColuna(linha, 106, 130)));
  // A short line gives an empty column, and taking its first character would read past the end, so
  // a blank stands in. Kinds 1 and 2 are translated, 3 to 9 leave the payer's kind as it was, and
  // what remains, a zero or a blank among them, becomes pOutras.
  switch (Coluna(linha, 133, 133).empty() ? ' ' : Coluna(linha, 133, 133)[0]) {
    case '1': t.Sacado.Pessoa = TPessoaBoleto::pFisica; break;
    case '2': t.Sacado.Pessoa = TPessoaBoleto::pJuridica; break;
    case '3': case '4': case '5': case '6': case '7': case '8': case '9': break;
    default: t.Sacado.Pessoa = TPessoaBoleto::pOutras;
  }
  t.Sacado.CNPJCPF = TextoColuna(linha, 134, 148);
  t.Sacado.NomeSacado = TextoColuna(linha, 149, 188);
  // The due date is at 74-81 with a four-digit year. A zero date is skipped, so the title keeps
  // the one it had.
  if (const Date v = DataPartesCx(linha, 74, 76, 80); !v.IsZero()) t.SetVencimento(v);
  // The modality at 40-41 becomes the wallet and the fifteen digits at 42-56 the number. This is
  // the reverse of FormatarNossoNumero, so the title gets back the number without the two digits
  // in front.
  t.SetCarteira(CarteiraDaLinha(linha, 40));
  t.SetNossoNumero(Coluna(linha, 42, 56));
  // A title paid at the bank names none.
  if (t.Liquidacao.Banco == 0) t.Liquidacao.Banco = 104;
  const std::string_view codOcorrencia = Coluna(linha, 16, 17);
  // Columns 214-215 mean different things by occurrence: for these settlements and write-offs they
  // hold the channel, for the refusals and confirmations of the next branch a reason. The raw code
  // of the line decides, not the kind it was translated to.
  if (codOcorrencia == "06" || codOcorrencia == "09" || codOcorrencia == "17") {
    t.CodigoLiquidacao = std::string(Coluna(linha, 214, 215));
    t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(NumeroColuna(linha, 214, 215)));
    const std::int64_t forma = NumeroColuna(linha, 216, 217);
    // 1 and 2 are the forms given a name; another number leaves the form of payment empty.
    t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
  } else if (codOcorrencia == "02" || codOcorrencia == "03" || codOcorrencia == "26" || codOcorrencia == "30") {
    const int motivo = static_cast<int>(NumeroColuna(linha, 214, 215));
    // Zero means that no reason was given. The code is stored as a number without zeros in front,
    // so "04" is kept as "4", while its description starts with "04-".
    if (motivo != 0) {
      t.MotivoRejeicaoComando.push_back(std::to_string(motivo));
      t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
  }
}

void TCaixaEconomica::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  if (Coluna(linha, 14, 14) == "W") MotivoSegmentoW240(linha, t, "motivo do segmento W não numérico nas colunas 29-30");
}

bool TCaixaEconomica::DetalheRetorno400(std::string_view linha) const {
  // Details start with 1 or 7. Other lines, and an empty one, are not taken as details.
  return linha.starts_with('1') || linha.starts_with('7');
}

void TCaixaEconomica::LerHeaderRetorno400(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Coluna(header, 27, 30));
  const std::string codigo(Apara(Coluna(header, 31, 37)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 390, 394));
  // A zero date in the header leaves the engine's date unchanged.
  if (const Date d = DataColuna(header, 95, 100); !d.IsZero()) b.DataArquivo = d;
  // This header has no document of the beneficiary, so an empty one is passed and only the agency
  // and the code are there to compare.
  ValidarDadosRetorno(agencia, codigo, {}, true);
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.CodigoCedente = codigo;
  }
}

void TCaixaEconomica::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  // In the CNAB 400 detail the modality is at 57-58, as LerDetalheRetorno400 expects.
  ConfereModalidade(linha, 57, numeroLinha);
}

void TCaixaEconomica::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.SetCarteira(CarteiraDaLinha(linha, 57));
  t.SetNossoNumero(Coluna(linha, 59, 73));
  // Of the CNAB 400 occurrences only the refusal, code 99, brings a reason, at 80-81. A reason of
  // zero adds nothing to the title, so the two lists stay empty together.
  if (t.OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado) {
    const int motivo = static_cast<int>(NumeroColuna(linha, 80, 81));
    if (motivo != 0) {
      t.MotivoRejeicaoComando.push_back(std::to_string(motivo));
      t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
  }
}

// SICOB.

namespace {

// Used for writing alone, by MovimentoSegmentos240. Reading back goes through
// kMovimentosLidosSicob, where the same numbers differ: 7 grants a discount here and changes the
// participant's control there.
constexpr auto kMovimentos240Sicob = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaDispensarJuros},
    });

// Read back from a remittance code: the CNAB 400 movements, 32 only as the cancelled discount.
constexpr auto kMovimentosLidosSicob = MovimentosComuns(
    {
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {11, T::toRemessaDispensarJuros},
        {12, T::toRemessaAlterarNomeEnderecoSacado},
        {31, T::toRemessaOutrasOcorrencias},
        {32, T::toRemessaCancelarDesconto},
    });

// Close to TCaixaEconomica's list but not the same: 36 and 37 are about e-mail and SMS here and
// about the payers' bank there, and 17 has a text here. A correction in one list does not hold for
// the other without checking.
constexpr auto kOcorrencias240Sicob = OcorrenciasComuns240(
    {2, 3, 4, 19, 25, 26},
    {
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {36, T::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
        {37, T::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
        {43, T::toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
        {44, T::toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
        {45, T::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    });

// Code 2 has the kind toRetornoBaixado here, where TCaixaEconomica gives
// toRetornoBaixaManualConfirmada. That kind is what lets its reason be worded from kCanaisSicob;
// the kinds of 3 to 10 have no reasons in CodMotivoRejeicaoToDescricao.
constexpr TLinhaOcorrencia kOcorrencias400Sicob[] = {
    {1, T::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, T::toRetornoBaixado, "02-Baixa Confirmada"},
    {3, T::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, T::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, T::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, T::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, T::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, T::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, T::toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, T::toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, T::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, "11-Alteração da Opção de Protesto para Devolução"},
    {12, T::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto"},
    {20, T::toRetornoTituloEmSer, "20-Em Ser"},
    {21, T::toRetornoLiquidado, "21-Liquidação"},
    {22, T::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, T::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {24, T::toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
    {25, T::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, T::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, T::toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, T::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, T::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, T::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, T::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, T::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, T::toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
    {35, T::toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
    {99, T::toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// The rejection reasons the bank lists; those it words itself are below, the others take the FEBRABAN words.
constexpr int kMotivosListadosSicob[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 23,
                                         24, 26, 27, 28, 29, 30, 32, 33, 37, 38, 40, 42, 43, 44, 45, 46, 47, 48, 49,
                                         52, 53, 57, 58, 59, 60, 61, 62, 63};
// These texts are reached only by codes that pass the test of listed reasons: 1, 2, 4 and 60 are
// in the list above, while 74, 77 and 98 pass by the range 68 to 98.
constexpr TMotivoFebraban kMotivosPropriosSicob[] = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro inválido."},
    {4, "04-Transferência de Carteira/Entrada."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não cadastrado” ou\r\n"
         "“Agência Cedente não cadastrada ou desativada”."},
    {74, "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {77, "77-Código da remessa inválido"},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

// The channels of settled and written-off titles, from 2 to 10. A code outside them gives empty
// text and not the "Outros Motivos" of the other layout.
constexpr TLinhaMotivo kCanaisSicob[] = {
    {"2", "02-Casas Lotéricas."},          {"3", "03-Liquidação no próprio Banco."},
    {"4", "04-Compensação Eletrônica."},   {"5", "05-Compensação Convencional."},
    {"6", "06-Outros Canais."},            {"7", "07-Correspondente Não Bancário."},
    {"8", "08-Em Cartório."},              {"9", "09-Comandada Banco."},
    {"10", "10-Comandada Cliente Arquivo."},
};

constexpr TOcorrenciasRetorno kOcorrenciasSicob{
    .c240 = {.tabelas = {kOcorrencias240Sicob}},
    .c400 = {.tabelas = {kOcorrencias400Sicob}},
    .tipoPadrao = T::toTipoOcorrenciaNenhum,
    .codigoPadrao = "",
    .textoPeloTipo = true};


// The fields of the detail record only SICOB's layout says, numbered after those it shares with Caixa's.
enum class CampoSicob {
  // kDetalheSicob mixes these numbers with CampoCaixa's in one int field, so they start at 100,
  // past the 0 to 15 of the fields it borrows. A number in 100 to 105 also stands for a CNAB 240
  // field in CampoCaixa; that causes no clash because each class answers its own tables.
  TipoRegistro = 100, CodigoCedente, NossoNumero, Digito, Mensagem, Carteira, Movimento, Especie, Aceite,
  DiasProtesto, CEP,
  // CNAB 240: the code in eight, its digit without the agency, the agency-code digit, the nosso número and its
  // digit in eleven, the species, the interest's code and date, the seu número (the document's when blank),
  // the guarantor's kind.
  Codigo240 = 200, DigitoCodigo240, DigitoAgenciaCodigo240, NossoNumero240, Especie240, CodigoJuros240, DataJuros240,
  SeuNumero240, TipoAvalista240
};
constexpr int operator+(CampoSicob c) { return static_cast<int>(c); }

// The detail record of SICOB's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheSicob[] = {
    {1, 1, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::TipoRegistro},
    {2, 3, TDadoDetalhe400::InscricaoCedente},
    {4, 17, TDadoDetalhe400::CNPJCPFCedente, TFormaDetalhe400::Zeros},
    {18, 33, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoSicob::CodigoCedente},
    {34, 35, TDadoDetalhe400::Brancos},
    {36, 37, TDadoDetalhe400::Zeros},
    {38, 62, TDadoDetalhe400::SeuNumero},
    {63, 72, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Direita, {}, +CampoSicob::NossoNumero},
    {73, 73, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::Digito},
    {74, 76, TDadoDetalhe400::Brancos},
    {77, 106, TDadoDetalhe400::Mensagem1},
    {107, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Carteira", +CampoSicob::Carteira},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "104"},
    {143, 147, TDadoDetalhe400::Zeros},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::Especie},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::Aceite},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 158, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Zeros},
    {159, 160, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Zeros},
    {161, 173, TDadoDetalhe400::MoraJurosValorOuZero},
    {174, 179, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::DataDesconto},
    {180, 192, TDadoDetalhe400::ValorDescontoOuZero},
    {193, 205, TDadoDetalhe400::ValorIOF},
    {206, 218, TDadoDetalhe400::ValorAbatimento},
    {219, 220, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::Pessoa},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 314, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoCaixa::Endereco},
    {315, 326, TDadoDetalhe400::SacadoBairro},
    {327, 334, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Direita, {}, +CampoSicob::CEP},
    {335, 349, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Cidade do pagador", +CampoCaixa::Cidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 357, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCaixa::DataJuros},
    // In cents, as every other amount of the record.
    {358, 367, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Valor da multa", +CampoCaixa::Multa},
    {368, 389, TDadoDetalhe400::SacadoNome},
    {390, 391, TDadoDetalhe400::Zeros},
    {392, 393, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "DiasDeProtesto", +CampoSicob::DiasProtesto},
    {394, 394, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {395, 400, TDadoDetalhe400::Sequencia},
};

// SICOB's CNAB 240 segments P, Q and R.
constexpr TColunaDetalhe400 kSegmentoPSicob[] = {
    {18, 22, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {23, 23, TDadoDetalhe400::AgenciaDigito, TFormaDetalhe400::Zeros},
    {24, 35, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoSicob::Codigo240},
    {36, 36, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::DigitoCodigo240},
    {37, 37, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::DigitoAgenciaCodigo240},
    {38, 46, TDadoDetalhe400::Brancos},
    {47, 57, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoSicob::NossoNumero240},
    {58, 60, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "112"},
    {61, 62, TDadoDetalhe400::EmissaoDistribuicao},
    {63, 73, TDadoDetalhe400::NumeroDocumento},
    {74, 77, TDadoDetalhe400::Brancos},
    {78, 85, TDadoDetalhe400::Vencimento},
    {86, 100, TDadoDetalhe400::ValorDocumento},
    {101, 105, TDadoDetalhe400::Zeros},
    {106, 106, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {107, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::Especie240},
    {109, 109, TDadoDetalhe400::Aceite},
    {110, 117, TDadoDetalhe400::DataDocumento},
    {118, 118, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::CodigoJuros240},
    {119, 126, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::DataJuros240},
    {127, 141, TDadoDetalhe400::MoraJurosValorOuZero},
    {142, 142, TDadoDetalhe400::CodigoDescontoSeHouver},
    {143, 150, TDadoDetalhe400::DataDesconto},
    {151, 165, TDadoDetalhe400::ValorDescontoOuZero},
    {166, 180, TDadoDetalhe400::ValorIOF},
    {181, 195, TDadoDetalhe400::ValorAbatimento},
    {196, 220, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::SeuNumero240},
    {221, 221, TDadoDetalhe400::CodigoProtestoAposVencimento},
    {222, 223, TDadoDetalhe400::DiasAteProtesto},
    {224, 224, TDadoDetalhe400::CodigoBaixa, TFormaDetalhe400::Texto, "12"},
    {225, 227, TDadoDetalhe400::DiasDeBaixa},
    {228, 229, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "09"},
    {230, 240, TDadoDetalhe400::Brancos},
};
// A payer of no kind is written as of another kind: the field is numeric.
constexpr TColunaDetalhe400 kTipoPagadorSicob[] = {{18, 18, TDadoDetalhe400::TipoPessoaSacadoOuOutro}};
constexpr TColunaDetalhe400 kAvalistaSicob[] = {
    {154, 154, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoSicob::TipoAvalista240},
    {155, 169, TDadoDetalhe400::AvalistaCNPJCPF, TFormaDetalhe400::Zeros},
    {170, 209, TDadoDetalhe400::AvalistaNome},
    {210, 240, TDadoDetalhe400::Brancos},
};
// The same three pieces as in the other layout, with the first and last exchanged: the shared
// payer columns fill the gap between 18 and 154.
constexpr auto kSegmentoQSicob = JuntaColunas400(kTipoPagadorSicob, kPagadorSegmentoQ240, kAvalistaSicob);
// Starts at 66 because it is joined after the shared columns that carry no further discount.
// Unlike the other layout it sends no e-mail, so the rest of the record is blank.
constexpr TColunaDetalhe400 kMultaRSicob[] = {
    {66, 66, TDadoDetalhe400::CodigoMultaTaxa},
    {67, 74, TDadoDetalhe400::DataMultaCodigo},
    {75, 89, TDadoDetalhe400::MultaValorOuZero},
    {90, 240, TDadoDetalhe400::Brancos},
};
constexpr auto kSegmentoRSicob = JuntaColunas400(kSemDescontosSegmentoR240, kMultaRSicob);
// Three segments for a title and none of them conditional. ContagemTrailer240 counts on this with
// its fixed factor of 3, so adding a segment, or making one optional, means changing that count
// too.
constexpr TSegmento240 kSegmentosSicob[] = {{'P', kSegmentoPSicob}, {'Q', kSegmentoQSicob}, {'R', kSegmentoRSicob}};

// SICOB's file and lot headers; its beneficiary's fields by CampoHeaderSicob.
enum class CampoHeaderSicob { Inscricao = 1, Agencia4, Codigo11, DigitoComAgencia, Codigo8, DigitoSemAgencia, DigitoCurto };
constexpr int operator+(CampoHeaderSicob c) { return static_cast<int>(c); }

// The beneficiary's fields past its document, from column `de`: the file header has them at 33, the lot header one
// column later (its document takes 15 digits to the file's 14).
constexpr std::array<TColunaHeader240, 9> CedenteSicob(int de) {
  // With `de` at 33 the agency is at 33-36, the code at 37-47 and the last digit at 72, right
  // before the name at 73. With 34 everything moves one column and ends at 73, where the lot
  // header's name begins at 74.
  return {{{de, de + 3, TDadoHeader240::DoBanco, TFormaColuna::Zeros, {}, +CampoHeaderSicob::Agencia4},
           {de + 4, de + 14, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::Codigo11},
           {de + 15, de + 15, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::DigitoComAgencia},
           {de + 16, de + 19, TDadoHeader240::Brancos},
           {de + 20, de + 24, TDadoHeader240::AgenciaSoDigitos, TFormaColuna::Zeros},
           {de + 25, de + 25, TDadoHeader240::AgenciaDigitoOuZero},
           {de + 26, de + 37, TDadoHeader240::DoBanco, TFormaColuna::Zeros, {}, +CampoHeaderSicob::Codigo8},
           {de + 38, de + 38, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::DigitoSemAgencia},
           {de + 39, de + 39, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::DigitoCurto}}};
}

// The version "030" is written as a constant, so the layout version properties do not change this
// header. The columns after the beneficiary's start at 73, which ties them to the argument 33.
constexpr auto kHeaderArquivoSicob = JuntaTabelas(
    std::to_array<TColunaHeader240>({
        {1, 3, TDadoHeader240::Banco},
        {4, 8, TDadoHeader240::Constante, TFormaColuna::Texto, "00000"},
        {9, 17, TDadoHeader240::Brancos},
        {18, 18, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::Inscricao},
        {19, 32, TDadoHeader240::CNPJCPF, TFormaColuna::Zeros},
    }),
    CedenteSicob(33),
    std::to_array<TColunaHeader240>({
        {73, 102, TDadoHeader240::NomeCedente},
        {103, 142, TDadoHeader240::Texto, TFormaColuna::Texto, "CAIXA ECONOMICA FEDERAL"},
        {143, 143, TDadoHeader240::Constante, TFormaColuna::Texto, "1"},
        {144, 151, TDadoHeader240::DataArquivo},
        {152, 157, TDadoHeader240::Hora},
        {158, 163, TDadoHeader240::NumeroRemessa},
        {164, 166, TDadoHeader240::Constante, TFormaColuna::Texto, "030"},
        {167, 171, TDadoHeader240::Zeros},
        {172, 191, TDadoHeader240::Brancos},
        {192, 211, TDadoHeader240::Ambiente},
        {212, 240, TDadoHeader240::Brancos},
    }));
// The thirteen characters at 4-16 are several fields in one: lot "0001", record type "1",
// operation "R", service "01", two zeros and the lot's version "020".
constexpr auto kHeaderLoteSicob = JuntaTabelas(
    std::to_array<TColunaHeader240>({
        {1, 3, TDadoHeader240::Banco},
        {4, 16, TDadoHeader240::Constante, TFormaColuna::Texto, "00011R0100020"},
        {17, 17, TDadoHeader240::Brancos},
        {18, 18, TDadoHeader240::DoBanco, TFormaColuna::Texto, {}, +CampoHeaderSicob::Inscricao},
        {19, 33, TDadoHeader240::CNPJCPF, TFormaColuna::Zeros},
    }),
    CedenteSicob(34),
    std::to_array<TColunaHeader240>({
        {74, 103, TDadoHeader240::NomeCedente},
        {104, 183, TDadoHeader240::Brancos},
        {184, 191, TDadoHeader240::NumeroRemessa},
        {192, 199, TDadoHeader240::DataArquivo},
        {200, 207, TDadoHeader240::Zeros},
        {208, 240, TDadoHeader240::Brancos},
    }));

}  // namespace

namespace {
// The interest's code of the bank's segment P.
constexpr TDesvioLeiaute kDesviosMoraSicob[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Caixa, Leiaute CNAB 240 SICOB, Segmento P 118: código de juros 0 isento, 1 valor por dia", "isento 0"},
};
}  // namespace

// Both layouts share the bank's number and name but derive from TBancoClass separately, so nothing
// set in TCaixaEconomica applies here and a common change has to be made in both constructors.
TCaixaEconomicaSICOB::TCaixaEconomicaSICOB(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosMoraSicob;
  SegmentosRemessa240 = kSegmentosSicob;
  ColunasHeaderArquivo240 = kHeaderArquivoSicob;
  ColunasHeaderLote240 = kHeaderLoteSicob;
  ColunasTrailerLote240 = kTrailerLote240Sicob;
  ColunasTrailerArquivo240 = kTrailerArquivo240Brancos;
  ColunasSegmentoT240 = kSegmentoT240Sicob;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  LoteRetorno240 = true;
  // A CNAB 240 return is read, and leaves the bank, at the length of a title of no wallet.
  TamanhoNossoNumeroRetorno240 = 10;
  TamanhoNossoNumeroAposRetorno240 = 10;
  ColunasDetalhe400 = kDetalheSicob;
  OcorrenciasRetorno = &kOcorrenciasSicob;
  Numero = 104;
  Digito = 0;
  Nome = "Caixa Economica Federal";
  // Zero because the length is not fixed in this layout: it depends on the wallet and the
  // agreement. CalcularTamMaximoNossoNumero gives it, and LerDetalheRetorno400 sets it again for
  // each title it reads.
  TamanhoMaximoNossoNum = 0;
  TamanhoAgencia = 5;
  TamanhoConta = 8;
  ColunasRetorno400 = kRetorno400Sicob;
  TamanhoNossoNumeroRetorno400 = 10;
  OrientacoesBanco.clear();
  OrientacoesBanco.push_back(std::string(kOrientacaoCx) + "\r\n     " + std::string(kDominioCx) + "      ");
}

std::string TCaixaEconomicaSICOB::GetLocalPagamento() const {
  return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

void TCaixaEconomicaSICOB::EhObrigatorioAgenciaDV() const {}

int TCaixaEconomicaSICOB::PrefixoConvenio() const {
  // The first three characters of the agreement as a number: "870123" gives 870. An agreement that
  // is empty or does not start with a number gives 0, which matches no special case. A shorter
  // text is read whole.
  return static_cast<int>(NumeroDoTexto(std::string_view(Cedente().Convenio).substr(0, 3)).value_or(0));
}

// The end of the code, without filling a shorter one. Where a fixed width matters, the caller or
// the column puts the zeros in front.
std::string TCaixaEconomicaSICOB::Codigo8() const { return Ultimos(Cedente().CodigoCedente, 8); }

// Fifteen digits for wallet "SR" under agreement 870, ten otherwise. The two unnamed arguments are
// ignored: the agreement is read from the beneficiary.
int TCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view,
                                                           std::string_view) {
  return PrefixoConvenio() == 870 && carteira == "SR" ? 15 : 10;
}

// A wallet not named here, an empty one and "CS" included, counts as 11, which CampoDetalhe400
// treats as a title the bank will number.
int TCaixaEconomicaSICOB::DefineCodigoCarteira(std::string_view carteira) {
  if (carteira == "CR") return 12;
  if (carteira == "SR") return 14;
  if (carteira == "DE") return 41;
  return 11;
}

// The prefix depends on the wallet, and the number is cut to its last digits or filled with zeros
// to fit. Number "123" gives "8200000123" for "SR", "800000000000123" for "SR" with an electronic
// wallet under agreement 870, "0000000123" for "CS" and "9000000123" for the others. The length,
// 10 or 15, is what MontarCodigoBarras later goes by.
std::string TCaixaEconomicaSICOB::FormatarNossoNumero(const TTitulo& titulo) const {
  const std::string n = SoDigitos(titulo.NossoNumero());
  // The "SR" forms fill a shorter number with zeros, as the others do, so the barcode stays numeric.
  const auto ultimos = [&](int k) { return ZerosAEsquerda(Ultimos(n, static_cast<std::size_t>(k)), k); };
  if (titulo.Carteira() == "SR")
    return PrefixoConvenio() == 870 && Cedente().TipoCarteira == TTipoCarteira::tctEletronica ? "8" + ultimos(14)
                                                                                                 : "82" + ultimos(8);
  if (titulo.Carteira() == "CS") return ultimos(10);
  return "9" + ultimos(9);
}

std::string TCaixaEconomicaSICOB::CalcularDigitoVerificador(const TTitulo& titulo) {
  return DigitoCaixa(Modulo(), FormatarNossoNumero(titulo));
}

// The title is unused, so the null pointer CampoHeader240 passes for an empty list does no harm.
// With the agency the digit covers its last four characters and the last eleven of the code,
// without it the last eight of the code alone.
std::string TCaixaEconomicaSICOB::CalcularDVCedente(const TTitulo*, bool UsaAgencia) {
  const TCedente& c = Cedente();
  return CalculaDigito(UsaAgencia ? Ultimos(c.Agencia(), 4) + Ultimos(c.CodigoCedente, 11) : Codigo8(),
                       TFamiliaDigito::C);
}

std::string TCaixaEconomicaSICOB::CalcularDVAgenciaCodigo(bool longo) const {
  // The whole agency is used here, not its last four characters. The zeros stand between agency
  // and code, so the lengths 12 and 8 make different documents and may give different digits: the
  // long one goes in segment P, the short one in the headers.
  return CalculaDigito(Cedente().Agencia() + ZerosNoCampo(Codigo8(), longo ? 12 : 8, "Código do beneficiário"),
                       TFamiliaDigito::C);
}

std::string TCaixaEconomicaSICOB::MontarCampoNossoNumero(const TTitulo& titulo) {
  return FormatarNossoNumero(titulo) + "-" + CalcularDigitoVerificador(titulo);
}

std::string TCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TTitulo& titulo) {
  const std::string& codigo = Cedente().CodigoCedente;
  // Three characters in front of the last eight, counted on a code of eleven. "87000000123" gives
  // "870"; a longer "00087000000123" has its extra start skipped, size 14 - 11 = 3, and gives
  // "870" as well. A shorter code gives its first three.
  const std::string tres = codigo.size() > 11 ? codigo.substr(codigo.size() - 11, 3) : codigo.substr(0, 3);
  // Without dots and hyphen this is 4 + 3 + 8 + 1 = 16 digits, exactly the columns 27-42 of the
  // CNAB 400 header and 18-33 of its detail, which take their value from here.
  return Ultimos(Cedente().Agencia(), 4) + "." + tres + "." + Codigo8() + "-" + CalcularDVCedente(&titulo, true);
}

std::string TCaixaEconomicaSICOB::MontarCodigoBarras(const TTitulo& titulo) {
  const std::string c = FormatarNossoNumero(titulo);
  const std::string k = ZerosAEsquerda(Ultimos(Cedente().CodigoCedente, 11), 11);
  const std::string agencia = Ultimos(Cedente().Agencia(), 4);
  // Both forms come to 25 characters. A number of ten goes whole: 10 + 4 of agency + 11 of code.
  // One of fifteen loses its leading "8": 5 of code + 4 of agency + "87" + 14. The agency and the
  // code must therefore have their full length, which is why the code is filled to eleven first.
  const std::string campo = c.size() < 12 ? c + agencia + k : Ultimos(k, 5) + agencia + "87" + Ultimos(c, 14);
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campo,
                                        IdentificaTitulo(&titulo));
}

// The header's fields no column kind says; the code's check digits are over the first title in the list.
std::string TCaixaEconomicaSICOB::CampoHeader240(int campo) const {
  const TCedente& c = Cedente();
  const TMotorBoleto& b = Componente();
  // Null when the list is empty, so that a header can be written without titles.
  const TTitulo* primeiro = b.ListadeBoletos().empty() ? nullptr : b.ListadeBoletos().front().get();
  // The digits are worked out by the bank's calculator, which they leave as the old header did.
  auto& banco = const_cast<TCaixaEconomicaSICOB&>(*this);
  switch (static_cast<CampoHeaderSicob>(campo)) {
    case CampoHeaderSicob::Inscricao: return InscricaoCedenteCx(c);
    case CampoHeaderSicob::Agencia4: return Ultimos(SoDigitos(c.Agencia()), 4);
    case CampoHeaderSicob::Codigo11: {
      std::string codigo11 = c.CodigoCedente;
      // Unlike the other places that take the end of the code, this keeps its start and fills on
      // the right: "12345678" becomes "12345678000".
      codigo11.resize(11, '0');
      return codigo11;
    }
    case CampoHeaderSicob::DigitoComAgencia: return banco.CalcularDVCedente(primeiro, true);
    case CampoHeaderSicob::Codigo8: return Codigo8();
    case CampoHeaderSicob::DigitoSemAgencia: return banco.CalcularDVCedente(primeiro, false);
    case CampoHeaderSicob::DigitoCurto: return CalcularDVAgenciaCodigo(false);
  }
  return {};
}

std::string TCaixaEconomicaSICOB::MovimentoSegmentos240(const TTitulo& titulo) const {
  // The segments must take their movement from this layout's own table, where 31 waives interest;
  // in the other layout's table the same code changes the payer's name and address.
  return CodigoDoMovimento(kMovimentos240Sicob, titulo.OcorrenciaOriginal.Tipo);
}

std::string TCaixaEconomicaSICOB::CampoSegmento240(int campo, const TTitulo& titulo) {
  const bool comJuros = titulo.ValorMoraJuros > 0;
  switch (static_cast<CampoSicob>(campo)) {
    case CampoSicob::Codigo240: return Codigo8();
    case CampoSicob::DigitoCodigo240: return CalcularDVCedente(&titulo, false);
    case CampoSicob::DigitoAgenciaCodigo240: return CalcularDVAgenciaCodigo(true);
    // Ten digits of number and one of check digit fill the eleven columns 47-57. LerSegmentoT240
    // reads the ten back and leaves the digit out.
    case CampoSicob::NossoNumero240: return (FormatarNossoNumero(titulo) + CalcularDigitoVerificador(titulo)).substr(0, 11);
    case CampoSicob::Especie240: return CodigoDaEspecie(kEspecies240PadraoBB, titulo.EspecieDoc, "99");
    case CampoSicob::CodigoJuros240: return comJuros ? "1" : "0";
    // Interest from the day after the due date when no date is given.
    case CampoSicob::DataJuros240: {
      // The test for interest comes first, so a title without it sends zeros even when a date is
      // set. With a due date of 10 March 2024, interest and no date, the field reads "11032024".
      const Date data =
          !comJuros ? Date() : titulo.DataMoraJuros.IsZero() ? titulo.Vencimento().AddDias(1) : titulo.DataMoraJuros;
      return data.IsZero() ? "00000000" : data.Formata(kFormatoDataCx);
    }
    case CampoSicob::SeuNumero240:
      return Apara(titulo.SeuNumero).empty() ? titulo.NumeroDocumento : titulo.SeuNumero;
    // The payer's kind again, blank for none.
    case CampoSicob::TipoAvalista240:
      switch (titulo.Sacado.Pessoa) {
        case TPessoaBoleto::pFisica: return "1";
        case TPessoaBoleto::pJuridica: return "2";
        case TPessoaBoleto::pOutras: return "9";
        case TPessoaBoleto::pNenhum: return " ";
      }
      return " ";
    default: return {};
  }
}

TContagem240 TCaixaEconomicaSICOB::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  const int n = static_cast<int>(ARemessa.size());
  // The size counts one text for the headers and one for each title. Two titles make n = 3: the
  // lot has 3 x 3 - 1 = 8 records, six segments with the lot's header and trailer, and the file 3
  // x 3 + 1 = 10, with its own header and trailer added.
  return {3 * n - 1, 0, {}, 3 * n + 1};
}

void TCaixaEconomicaSICOB::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  const TMotorBoleto& b = Componente();
  const Date data = b.DataArquivo.IsZero() ? Date::Hoje() : b.DataArquivo;
  TTitulo* primeiro = b.ListadeBoletos().empty() ? nullptr : b.ListadeBoletos().front().get();
  // The header needs the beneficiary's field as the details write it, and the method that builds
  // it asks for a title, so the first of the list is lent. Without titles the code is empty and
  // columns 27-42 go as zeros.
  const std::string codigo = primeiro ? SoDigitos(MontarCampoCodigoCedente(*primeiro)) : std::string();
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 42, codigo)
      .Brancos(43, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "104")
      .Abreviado(80, 94, "C ECON FEDERAL", "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 389)
      .Numero(390, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// A title not protested after it falls due takes instruction 07.
void TCaixaEconomicaSICOB::PreparaDetalhe400(TTitulo& titulo) {
  // Here a title that will be protested keeps the instruction it came with, where TCaixaEconomica
  // overwrites it in both cases. A protest date on the due date itself counts as no protest.
  if (titulo.DataProtesto().IsZero() || !(titulo.DataProtesto() > titulo.Vencimento())) titulo.Instrucao1 = "07";
}

std::string TCaixaEconomicaSICOB::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Fields from 200 up belong to the CNAB 240 segments. The test must come before the switch,
  // which does not name them.
  if (campo >= +CampoSicob::Codigo240) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  const int carteira = DefineCodigoCarteira(titulo.Carteira());
  // Wallet 11, and 12 unless the beneficiary issues, go without a number: the bank numbers them.
  const bool semNumero = carteira == 11 || (carteira == 12 && c.ResponEmissao != TResponEmissao::tbCliEmite);
  switch (static_cast<CampoSicob>(campo)) {
    // An agreement of more than six characters makes the record type 7, a shorter one type 1. Both
    // types are accepted back by DetalheRetorno400.
    case CampoSicob::TipoRegistro: return Apara(c.Convenio).size() > 6 ? "7" : "1";
    case CampoSicob::CodigoCedente: return SoDigitos(MontarCampoCodigoCedente(titulo));
    // A title the bank will number sends ten zeros and a blank digit in the next field; both
    // follow semNumero, so a number never goes without its digit or a digit without its number.
    case CampoSicob::NossoNumero: return (semNumero ? std::string(20, '0') : FormatarNossoNumero(titulo)).substr(0, 10);
    case CampoSicob::Digito: return semNumero ? " " : CalcularDigitoVerificador(titulo);
    case CampoSicob::Mensagem: return titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front();
    case CampoSicob::Carteira: return std::to_string(carteira);
    case CampoSicob::Movimento: return MovimentoRemessa400Cooperativas(titulo.OcorrenciaOriginal.Tipo);
    case CampoSicob::Especie: return CodigoDaEspecie(kEspecies400PadraoBB, titulo.EspecieDoc, "00");
    case CampoSicob::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
    case CampoSicob::DiasProtesto:
      // Zero when there is no protest after the due date, where the other layout falls back to the
      // write-off date and then to 99.
      return std::to_string(!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento()
                                ? DiasEntreCx(titulo.Vencimento(), titulo.DataProtesto())
                                : 0);
    case CampoSicob::CEP: return SoDigitos(titulo.Sacado.CEP);
  }
  // Numbers below 100 match no case of the switch and arrive here: they are the CampoCaixa fields
  // that kDetalheSicob borrows, and the cast gives them their own type back.
  return CampoComumCx(static_cast<CampoCaixa>(campo), titulo).value_or(std::string());
}

TTipoOcorrencia TCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kMovimentosLidosSicob, codigo);
}

std::string TCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  if (UmCx(tipo, {T::toRetornoAlteracaoOutrosDadosRejeitada, T::toRetornoInstrucaoRejeitada,
                  T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado})) {
    // A reason counts as listed when it is in the table or anywhere from 68 to 98. Code 17 is
    // neither, so it gives empty text even though the FEBRABAN list may have words for it.
    const bool listado = (codigo >= 68 && codigo <= 98) ||
                         std::find(std::begin(kMotivosListadosSicob), std::end(kMotivosListadosSicob), codigo) !=
                             std::end(kMotivosListadosSicob);
    if (!listado) return {};
    // The layout's own wording is passed along for the codes it covers; the rest comes from the
    // FEBRABAN list.
    return MotivoFebraban240(codigo, TPrefixoMotivo::Hifen, kMotivosPropriosSicob).value_or("");
  }
  if (UmCx(tipo, {T::toRetornoBaixado, T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro}))
    return TextoDaTabelaCx(kCanaisSicob, codigo);
  // Only fee codes up to 11 are worded; a higher one falls through to the empty text.
  if (tipo == T::toRetornoDebitoTarifas && codigo <= 11)
    return TarifaFebraban240(codigo, TPrefixoMotivo::Hifen).value_or("");
  return {};
}

bool TCaixaEconomicaSICOB::RetornoDoBanco240(std::string_view header) const {
  // Column 143 tells the direction of the file: the remittance header of this code writes "1"
  // there, and a return has "2".
  return Coluna(header, 143, 143) == "2";
}

void TCaixaEconomicaSICOB::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  const std::string agencia(Apara(Coluna(header, 53, 57)));
  // The last eight of the twelve columns 59-70, where the header table writes the code filled with
  // zeros, so the filling is not read as part of the account.
  const std::string conta(Apara(Coluna(header, 63, 70)));
  const std::string contaDigito(Coluna(header, 72, 72));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  // The credit date is optional in the lot header. With zeros there, the value already in the
  // engine stays.
  if (NumeroColuna(lote, 200, 207) > 0) b.DataCreditoLanc = DataColuna(lote, 200, 207);
  TCedente& c = Cedente();
  const bool fisica = Coluna(lote, 18, 18) == "1";
  c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  const std::string documento = InscricaoLote240(lote, fisica);
  // The agency, account and document are compared before the beneficiary's name, agency and
  // account are replaced, so a file that is refused here does not change them.
  ValidarDadosRetorno(agencia, conta, documento, false);
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    AssumeCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
}

void TCaixaEconomicaSICOB::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // The ten digits without the check digit at column 57, in line with the length of 10 set in the
  // constructor for a CNAB 240 return.
  t.SetNossoNumero(Coluna(linha, 47, 56));
  const std::string motivo(Coluna(linha, 214, 215));
  // "00" stands for no reason. Another value is kept as the text of the line, zero in front
  // included, and text that is no number is described as code 0.
  if (Apara(motivo) != "00") {
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
        t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
}

bool TCaixaEconomicaSICOB::DetalheRetorno400(std::string_view linha) const {
  return linha.starts_with('1') || linha.starts_with('7');
}

void TCaixaEconomicaSICOB::LerHeaderRetorno400(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  const std::string agencia(Apara(Coluna(header, 27, 30)));
  const std::string conta(Apara(Coluna(header, 32, 39)));
  // Runs before the assignments below, so a file refused here leaves the beneficiary and the
  // engine as they were.
  ValidarDadosRetorno(agencia, conta, {}, false);
  TCedente& c = Cedente();
  c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
  c.SetAgencia(agencia);
  c.AgenciaDigito = std::string(Coluna(header, 31, 31));
  c.SetConta(conta);
  c.ContaDigito = std::string(Coluna(header, 40, 40));
  c.CodigoCedente = std::string(Coluna(header, 150, 156));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 101, 107));
  b.DataArquivo = DataColuna(header, 95, 100);
}

void TCaixaEconomicaSICOB::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  // The reason is required to be a number only for occurrences 2 to 10, the same range
  // LerDetalheRetorno400 reads it for. That method uses the number without testing it, so the two
  // ranges must stay equal.
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  const std::string_view motivo = Coluna(linha, 87, 88);
  if (ocorrencia >= 2 && ocorrencia <= 10 && !NumeroDoTexto(motivo))
    NaoNumericoCx(numeroLinha - 1, "motivo", 87, 88, motivo);
}

void TCaixaEconomicaSICOB::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // The limit depends on the wallet of the title just read, so it is worked out again for each
  // line, and before the number is set.
  TamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t.Carteira(), {}, Cedente().Convenio);
  // Columns 63-73 hold the number and its digit as the remittance writes them: a number that cannot hold
  // eleven digits is read without the digit.
  std::string_view nossoNumero = Coluna(linha, 63, 73);
  // With a limit of ten, eleven digits at 63-73 are a number and its check digit, so the last
  // column is left out. With a limit of fifteen the eleven characters are taken as they are.
  if (static_cast<int>(SoDigitos(nossoNumero).size()) > TamanhoMaximoNossoNum) nossoNumero = Coluna(linha, 63, 72);
  try {
    t.SetNossoNumero(nossoNumero);
  } catch (const EBoletoException& e) {
    // The exception is raised again with the line of the return, so the reader of a long file can
    // find the title it came from.
    throw EBoletoException("Linha " + std::to_string(LinhaRetorno) + " do retorno: " + e.what());
  }
  if (NumeroColuna(linha, 176, 181) > 0) t.DataCredito = DataColuna(linha, 294, 299);
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  if (ocorrencia >= 2 && ocorrencia <= 10) {
    const std::string motivo(Coluna(linha, 87, 88));
    t.MotivoRejeicaoComando.push_back(motivo);
    // The optional is read directly: ConfereDetalheRetorno400 has already refused a line whose
    // reason is no number for these occurrences.
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(*NumeroDoTexto(motivo))));
  }
}

// The rules are built on the first call and shared by the objects of this class from then on. They
// must not depend on the state of one object, nor on the argument, which is ignored.
const TRegrasConta& TCaixaEconomica::RegrasConta(bool) const {
  using enum TTipoOcorrencia;
  static const TRegrasConta r = [] {
    // A copy of the standard rules, changed field by field below; what is not named here keeps its
    // standard value.
    TRegrasConta c = RegrasContaPadrao();
    c.nome = "Caixa";
    c.especies = {{"CH", "CH Cheque"},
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
                  {"OU", "OU Outros"}};
    // The codes must keep the meaning PreencherTituloConta gives them: 1 takes the value as it is,
    // 2 a percentage of the face value, 3 charges nothing.
    c.mora = {{"1", "VALOR POR DIA - INFORMAR VALOR"}, {"2", "TAXA MENSAL - INFORMAR PERCENTUAL"}, {"3", "ISENTO"}};
    c.multa = {{"1", kMultaValorFixo}, {"2", kMultaPercentual}};
    // No fixed list of wallets is offered; infCarteira further down tells the user which two texts
    // DefineModalidade accepts.
    c.carteira = {};
    // The discount's kinds the bank's rule takes (MultaEDescontoConta: none, an amount or a rate to a date).
    c.desconto.resize(3);
    c.cobranca = {{"1", "COBRANÇA SIMPLES"}, {"3", "COBRANÇA CAUCIONADA"}, {"4", "COBRANÇA DESCONTADA"}};
    c.movimentos = {{"1", "Entrada de Título", toRemessaRegistrar},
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
                    {"48", "Alteração valor/percentual mínimo/máximo", toRemessaRegistrar, false}};
    c.movimentoNumerico = true;
    c.listaOcorrenciasDoMotor = false;
    c.infCarteira = "Carteira \"RG\" Registrada ou \"SR\" Sem Registro";
    return c;
  }();
  return r;
}

void TCaixaEconomica::PreencherTituloConta(TTitulo& t, const TContaTitulo& c) const {
  // The due date and the face value must already be in the title: the dates of interest and fine
  // are counted from the first, and a monthly rate is applied to the second.
  const Date vencimento = t.Vencimento();
  t.DataMoraJuros = vencimento.AddDias(1);
  // A protest date left in the title would reach the remittance as an instruction to protest, so
  // it is cleared.
  t.SetDataProtesto(Date());
  t.SetTotalParcelas(c.parcelas);
  t.SetParcela(c.parcela);
  // 3 is "ISENTO": nothing is charged, whatever the daily value says.
  const auto codigo = c.codigoMora.value_or(1);
  Currency mora;
  // The rate becomes an amount of the face value: 1% on a title of 500.00 gives 5.00. Code 3
  // enters neither branch and leaves the amount at zero.
  if (codigo == 2) mora = PercentualAbnt(c.juros, t.ValorDocumento());
  else if (codigo != 3) mora = c.juros;
  t.ValorMoraJuros = mora.ToDouble();
  CodigoMoraConta(t);
  MultaEDescontoConta(t, c, 2, false);
  // Set after MultaEDescontoConta, so the day after the due date is what remains, whatever that
  // call wrote.
  t.DataMulta = vencimento.AddDias(1);
}

}  // namespace qv::boleto
