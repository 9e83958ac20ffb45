/*
 * Supplies the bank-specific steps that TBancoClass leaves open for CNAB 400 files, barcodes and
 * slip texts. The constructor sets the field sizes and hands over two column tables, one to write
 * a detail and one to read it; columns marked DoBanco get their value from CampoDetalhe400. One
 * method computes the nosso-número digit, and both the barcode's free field and the slip reuse it.
 * Return codes become kinds and texts in free functions of the namespace original, to which the
 * class methods only forward. When a return is read, the beneficiary check must run before the
 * component's own data is replaced.
 */
#include "bankslips/bancos/BancoOriginal.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoItau.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <span>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Codes 6, 8, 13 and 14 are passed by number alone, while the rows below bring their own kind and
// text. Several codes may share a kind: 96, 97 and 98 do, and since TipoOcorrenciaToDescricao
// receives only the kind, they carry one text that names all three.
constexpr auto kOriginalOcorrencias = OcorrenciasComuns240(
    {6, 8, 13, 14},
    {
        {1, T::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
        {2, T::toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {5, T::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, T::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
        {19, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
        {22, T::toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
        {40, T::toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, T::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {97, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {98, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {99, T::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    });

// The codes of this table are all numeric. CodMotivoRejeicaoToDescricao counts on that when it
// prints an unknown write-off reason as a number, so a row with letters here would call for a
// change there too.
constexpr TLinhaMotivo kOriginalMotivosBaixaRejeitada[] = {
    {"05", "05 - Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06 - Solicitação de baixa para título não registrado no sistema"},
    {"08", "08 - Solicitação de baixa para título em float"},
};
// A code has a meaning only together with its kind of occurrence: "20" is a missing free field
// here but a non-numeric IOF value in the table for refused entries. Rows therefore cannot be
// merged between the tables, even where many texts agree.
constexpr TLinhaMotivo kOriginalMotivosInstrucaoRejeitada[] = {
    {"04", "04 - Data de vencimento não numérica ou inválida"},
    {"05", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {"14", "14 - Registro em duplicidade"},
    {"19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20 - Campo livre não informado"},
    {"21", "21 - Título não registrado no sistema"},
    {"22", "22 - Título baixado ou liquidado"},
    {"26", "26 - Espécie de documento inválida"},
    {"27", "27 - Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28 - Título tem instrução de cartório ativa"},
    {"29", "29 - Título não tem instrução de carteira ativa"},
    {"30", "30 - Existe instrução de não protestar, ativa para o título"},
    {"36", "36 - Valor de permanência (mora) não numérico"},
    {"37", "37 - Título Descontado – Instrução não permitida para a carteira"},
    {"38", "38 - Valor do abatimento não numérico ou maior que a soma do valor do título permanência + multa"},
    {"39", "39 - Título em cartório"},
    {"40", "40 - Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {"51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {"57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"AA", "AA - Serviço de cobrança inválido"},
    {"AE", "AE - Título não possui abatimento"},
    {"AG", "AG - Movimento não permitido – Título à vista ou contra apresentação"},
    {"AH", "AH - Cancelamento de valores inválidos"},
    {"AI", "AI - Nossa carteira inválida"},
    {"AK", "AK - Título pertence a outro cliente"},
    {"AU", "AU - Data da ocorrência inválida"},
    {"AY", "AY - Título deve estar em aberto e vencido para acatar protesto"},
    {"CB", "CB - Título possui protesto efetivado/a efetivar hoje"},
    {"CT", "CT - Título já baixado"},
    {"CW", "CW - Título já transferido"},
    {"DO", "DO - Título em Prejuízo"},
    {"JK", "JK - Produto não permite alteração de valor de título"},
    {"JQ", "JQ - Título em Correspondente – Não alterar Valor"},
    {"JS", "JS - Título possui Descontos/Abto/Mora/Multa"},
    {"JT", "JT - Título possui Agenda de Protesto/Devolução"},
};
// Codes are two characters of text, not integers, because numeric ones such as "03" stand beside
// lettered ones such as "AA" and mixed ones such as "G1". Each text repeats its code at the front,
// so a new row has to give it twice.
constexpr TLinhaMotivo kOriginalMotivosRegistroRecusado[] = {
    {"03", "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04 - Sigla do Estado inválida"},
    {"05", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06 - Código do Banco inválido"},
    {"08", "08 - Nome do sacado não informado"},
    {"10", "10 - Logradouro não informado"},
    {"14", "14 - Registro em duplicidade"},
    {"19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20 - Valor de IOF não numérico"},
    {"21", "21 - Movimento para título não cadastrado no sistema"},
    {"22", "22 - Valor de desconto + abatimento maior que o valor do título"},
    {"25", "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "26 - Espécie de documento inválida"},
    {"27", "27 - Data de emissão do título inválida"},
    {"28", "28 - Seu número não informado"},
    {"29", "29 - CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30 - Valor do título não numérico ou inválido"},
    {"36", "36 - Valor de permanência (mora) não numérico "},
    {"37", "37 - Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "38 - Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39 - Valor de abatimento não numérico"},
    {"42", "42 - Título já existente em nossos registros. Nosso número não aceito "},
    {"43", "43 - Título enviado em duplicidade nesse movimento"},
    {"44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "46 - Título enviado fora da faixa de Nosso Número, es1ipulada para o cliente."},
    {"51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "52 - Sacador/Avalista não informado"},
    {"53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {"54", "54 - Banco informado não é nosso correspondente 140-142"},
    {"55", "55 - Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56 - Nosso número no correspondente não foi informado"},
    {"57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"58", "58 - Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60 - CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87 - Excede Prazo máximo entre emissão e vencimento"},
    {"AA", "AA - Serviço de cobrança inválido"},
    {"AB", "AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {"AE", "AE - Título não possui abatimento"},
    {"AG", "AG - Movto não permitido para título À Vista/Contra Apresentação"},
    {"AH", "AH - Cancelamento de Valores Inválidos"},
    {"AI", "AI - Nossa carteira inválida"},
    {"AJ", "AJ - Modalidade com bancos correspondentes inválida"},
    {"AK", "AK - Título pertence a outro cliente"},
    {"AL", "AL - Sacado impedido de entrar nesta cobrança"},
    {"AT", "AT - Valor Pago Inválido"},
    {"AU", "AU - Data da ocorrência inválida"},
    {"AV", "AV - Valor da tarifa de cobrança inválida"},
    {"AX", "AX - Título em pagamento parcial"},
    {"AY", "AY - Título em Aberto e Vencido para acatar protesto"},
    {"BA", "BA - Banco Correspondente Recebedor não é o Cobrador Atual"},
    {"BB", "BB - Título deve estar em cartório para baixar"},
    {"BC", "BC - Análise gerencial-sacado inválido p/operação crédito"},
    {"BD", "BD - Análise gerencial-sacado inadimplente"},
    {"BE", "BE - Análise gerencial-sacado difere do exigido"},
    {"BF", "BF - Análise gerencial-vencto excede vencto da operação de crédito"},
    {"BG", "BG - Análise gerencial-sacado com baixa liquidez"},
    {"BH", "BH - Análise gerencial-sacado excede concentração"},
    {"CC", "CC - Valor de iof incompatível com a espécie documento"},
    {"CD", "CD - Efetivação de protesto sem agenda válida"},
    {"CE", "CE - Título não aceito - pessoa física"},
    {"CF", "CF - Excede prazo máximo da entrada ao vencimento"},
    {"CG", "CG - Título não aceito – por análise gerencial"},
    {"CH", "CH - Título em espera – em análise pelo banco"},
    {"CJ", "CJ - Análise gerencial-vencto do título abaixo przcurto"},
    {"CK", "CK - Análise gerencial-vencto do título abaixo przlongo"},
    {"CS", "CS - Título rejeitado pela checagem de duplicatas"},
    {"DA", "DA - Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "DB - Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "DC - Análise gerencial - cedente com limite cancelado"},
    {"DD", "DD - Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "DE - Análise gerencial - apontamento no Serasa"},
    {"DG", "DG - Endereço sacador/avalista não informado"},
    {"DH", "DH - CEP do sacador/avalista não informado"},
    {"DI", "DI - Cidade do sacador/avalista não informado"},
    {"DJ", "DJ - Estado do sacador/avalista inválido ou n informado"},
    {"DM", "DM - Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "DN - Título Descontado com Prazo ZERO – Recusado"},
    {"DP", "DP - Data de Referência menor que a Data de Emissão do Título"},
    {"DT", "DT - Nosso Número do Correspondente não deve ser informado"},
    {"EB", "EB - HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"G1", "G1 - Endereço do sacador incompleto (lei 12.039)"},
    {"G2", "G2 - Sacador impedido de movimentar"},
    {"G3", "G3 - Concentração de CEP não permitida"},
    {"G4", "G4 - Valor do título não permitido"},
    {"HA", "HA - Serviço e Modalidade Incompatíveis"},
    {"HB", "HB - Inconsistências entre Registros Título e Sacador"},
    {"HC", "HC - Ocorrência não disponível"},
    {"HD", "HD - Título com Aceite"},
    {"HF", "HF - Baixa Liquidez do Sacado"},
    {"HG", "HG - Sacado Informou que não paga Boletos"},
    {"HH", "HH - Sacado não confirmou a Nota Fiscal"},
    {"HI", "HI - Checagem Prévia não Efetuada"},
    {"HJ", "HJ - Sacado desconhece compra e Nota Fiscal"},
    {"HK", "HK - Compra e Nota Fiscal canceladas pelo sacado"},
    {"HL", "HL - Concentração além do permitido pela área de Crédito"},
    {"HM", "HM - Vencimento acima do permitido pelo área de Crédito"},
    {"HN", "HN - Excede o prazo limite da operação"},
    {"IX", "IX - Título de Cartão de Crédito não aceita instruções"},
    {"JB", "JB - Título de Cartão de Crédito inválido para o Produto"},
    {"JC", "JC - Produto somente para Cartão de Crédito"},
    {"JH", "JH - CB Direta com operação de Desconto Automático"},
    {"JI", "JI - Espécie de Documento incompatível para produto de Cartão de Crédito"},
};

// Ties a kind of occurrence to its reasons. The span only points at the rows and does not own
// them, so the tables must live as long as the group, which the constexpr arrays of this namespace
// do.
struct OriginalGrupo {
  TTipoOcorrencia tipo;
  std::span<const TLinhaMotivo> motivos;
};
// Each kind may appear once only: the search returns from inside the first group whose kind
// matches, so rows in a second group of the same kind would never be reached. The order of the
// groups makes no difference.
constexpr OriginalGrupo kOriginalGrupos[] = {
    {T::toRetornoBaixaRejeitada, kOriginalMotivosBaixaRejeitada},
    {T::toRetornoInstrucaoRejeitada, kOriginalMotivosInstrucaoRejeitada},
    {T::toRetornoRegistroRecusado, kOriginalMotivosRegistroRecusado},
};

// Used from sigla to code when a remittance is written. A species without a row goes out as "99",
// the fallback given in CampoDetalhe400.
constexpr TLinhaEspecie kOriginalEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"},
                                                 {"RC", "05"}, {"AP", "08"}, {"DS", "12"}};
// Used the other way, from the code in a return to the sigla kept on the title. The codes are
// distinct, so at most one row can match a detail.
constexpr TLinhaEspecie kOriginalEspeciesRetorno[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"},
                                                        {"LC", "04"}, {"RC", "05"}, {"AS", "08"},
                                                        {"DS", "12"}, {"CC", "31"}, {"Outros", "99"}};

using R = TCampoRetorno400;

// The detail of Original's CNAB 400 return: the seu número at 117-126, the document number at 38-62.
constexpr TColunaRetorno400 kRetorno400Original[] = {
    {117, 126, R::SeuNumero},      {38, 62, R::NumeroDocumento},        {83, 85, R::Carteira},
    {109, 110, R::Ocorrencia},     {111, 116, R::DataOcorrencia},       {147, 152, R::Vencimento},
    {153, 165, R::ValorDocumento}, {254, 266, R::ValorRecebido},        {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},  {267, 279, R::ValorMoraJuros},       {176, 188, R::ValorDespesaCobranca},
    {63, 72, R::NossoNumero},      {386, 391, R::DataCredito},
};

// The fields of the detail record only Original's layout says.
enum class CampoOriginal {
  // These numbers never reach the file. They only link a DoBanco column of the detail table to its
  // case in CampoDetalhe400, so a new field needs an enumerator, a column and a case.
  Empresa, CodigoMulta, DiasMulta, Emissao, Especie, Protesto, Pessoa, Nome, Endereco, Bairro, CEP, Cidade, UF,
  DiasProtesto
};
// An enum class does not convert to int by itself, and the column table stores the field as an
// int. The unary plus makes that conversion short enough for the table rows; CampoDetalhe400 casts
// it back.
constexpr int operator+(CampoOriginal c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Original's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheOriginal[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::InscricaoCedente},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::DoBanco, F::Texto, {}, +CampoOriginal::Empresa},
    {38, 62, D::SeuNumero},
    {63, 72, D::NossoNumero, F::Zeros},
    {73, 73, D::DigitoNossoNumero},
    {74, 89, D::Brancos},
    {90, 90, D::DoBanco, F::Texto, {}, +CampoOriginal::CodigoMulta},
    {91, 103, D::PercentualMultaSeHouver},
    {104, 105, D::DoBanco, F::Texto, {}, +CampoOriginal::DiasMulta},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoOriginal::Emissao},
    {109, 110, D::Constante, F::Texto, "01"},
    {111, 120, D::SeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "212"},
    {143, 146, D::Constante, F::Texto, "0000"},
    {147, 147, D::Constante, F::Texto, "0"},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoOriginal::Especie},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::DoBanco, F::Texto, {}, +CampoOriginal::Protesto},
    {159, 160, D::Constante, F::Texto, "00"},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 205, D::Zeros},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoOriginal::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::DoBanco, F::Abreviado, "Nome do pagador", +CampoOriginal::Nome},
    {265, 274, D::Brancos},
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoOriginal::Endereco},
    {315, 326, D::DoBanco, F::Abreviado, "Bairro do pagador", +CampoOriginal::Bairro},
    {327, 334, D::DoBanco, F::Zeros, {}, +CampoOriginal::CEP},
    {335, 349, D::DoBanco, F::Abreviado, "Cidade do pagador", +CampoOriginal::Cidade},
    {350, 351, D::DoBanco, F::Texto, {}, +CampoOriginal::UF},
    {352, 391, D::Brancos},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoOriginal::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

}  // namespace

// The sizes have to agree with the column tables: ten digits of nosso número fill columns 63-72
// and a wallet of three fills 83-85 of a return. The bank number is also written as the constant
// "212" in the header and at 140-142 of the detail, so it is not enough to change it here.
TBancoOriginal::TBancoOriginal(TBancoBoleto& owner) : TBancoClass(owner) {
  LayoutsRecusados.remessa240 = true;
  ColunasRetorno400 = kRetorno400Original;
  ColunasDetalhe400 = kDetalheOriginal;
  Nome = "ORIGINAL";
  Numero = 212;
  Digito = 7;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
}

std::string TBancoOriginal::GetLocalPagamento() const { return "Pagável em qualquer banco até o vencimento."; }

// The digit covers agency, wallet and number joined in that order, without the agency's own digit.
// Padding the number to ten places is part of the rule: the weights depend on position, so zeros
// between wallet and number change what the digits before them contribute. Number 123 enters as
// 0000000123.
std::string TBancoOriginal::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(),
                              Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(titulo.NossoNumero(), 10));
}

// The parts add up to the 25 positions of a barcode's free field: agency 4, wallet 3, operation 7,
// number 10 and digit 1. Only the number is padded here, so wallet and operation must already have
// their full width or everything after them shifts.
std::string TBancoOriginal::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return Cedente().Agencia() + titulo.Carteira() + Cedente().Operacao + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         CalcularDigitoVerificador(titulo);
}

std::string TBancoOriginal::MontarCodigoBarras(const TTitulo& titulo) {
  // Text that does not read as a number counts as 0 and is refused along with a real zero. The
  // test must come before the barcode is built, because padding would turn a missing number into
  // ten zeros that look like a valid field.
  if (NumeroDoTexto(titulo.NossoNumero()).value_or(0) == 0)
    throw EBoletoException("Banco " + Nome + ":: Nosso Número não Informado");
  return TBancoClass::MontarCodigoBarras(titulo);
}

// Agency 0001 with digit 9, wallet 112 and number 123 give "00019/112/0000000123-" followed by the
// check digit. The agency digit is shown here although the check digit is computed without it.
std::string TBancoOriginal::MontarCampoNossoNumero(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         "-" + CalcularDigitoVerificador(titulo);
}

// The slip shows CodigoCedente, while the files and the barcode carry Operacao; the two fields are
// kept apart and both have to be filled in.
std::string TBancoOriginal::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// Agency 1, digit 9 and operation 12345 give "090" "0001" "9" "0012345", fifteen characters. The
// padding fixes the place of each part: in a detail the code starts at column 18, so the operation
// lies at 26-32, and LerHeaderRetorno400 takes it back from 26 on.
std::string TBancoOriginal::MontarCodigoEmpresa() const {
  const TCedente& c = Cedente();
  return "090" + ZerosAEsquerda(c.Agencia(), 4) + ZerosAEsquerda(c.AgenciaDigito, 1) + ZerosAEsquerda(c.Operacao, 7);
}

// A code without a row gives toTipoOcorrenciaNenhum instead of an error, so a caller has to expect
// that value for codes the table does not list.
TTipoOcorrencia original::CodOcorrenciaToTipo(int codigo) {
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, {kOriginalOcorrencias});
  return l ? l->tipo : T::toTipoOcorrenciaNenhum;
}

std::string original::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) {
  const TLinhaOcorrencia* l = OcorrenciaDoTipo(tipo, {kOriginalOcorrencias});
  return l ? std::string(l->texto) : "Outras ocorrências";
}

std::optional<TCaracTitulo> original::CaracTitulo(std::string_view linha, std::size_t numeroLinha) {
  // Column 108 is a digit in every detail the bank writes: another character is a damaged line.
  const std::string_view carac = Coluna(linha, 108, 108);
  // The size is tested first, so that an empty result from a line too short for column 108 is
  // refused before its first character is read. Blanks and letters raise as well, and the message
  // quotes what was found.
  if (carac.size() != 1 || carac[0] < '0' || carac[0] > '9')
    throw EBoletoException("Linha " + std::to_string(numeroLinha) +
                               " do retorno: característica do título não numérica na coluna 108: \"" +
                               std::string(carac) + "\"");
  // Two outcomes must stay apart: a digit that is not 1 to 4, such as 0 or 7, is accepted but
  // gives nothing, while a character that is no digit has already raised above.
  // LerDetalheRetorno400 relies on the empty result to leave the title's characteristic as it was.
  switch (carac[0]) {
    case '1': return TCaracTitulo::tcSimples;
    case '2': return TCaracTitulo::tcVinculada;
    case '3': return TCaracTitulo::tcCaucionada;
    case '4': return TCaracTitulo::tcDescontada;
    default: return std::nullopt;
  }
}

TTipoOcorrencia TBancoOriginal::CodOcorrenciaToTipo(int codigo) const {
  return original::CodOcorrenciaToTipo(codigo);
}

std::string TBancoOriginal::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  return original::TipoOcorrenciaToDescricao(tipo);
}

std::string TBancoOriginal::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  return original::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

std::string original::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) {
  // Decides how the whole search compares. "5" or "05" reads as 5 and matches the row "05" by
  // value, while "AA" reads as no number and has to equal the row's code as text.
  const auto numero = NumeroDoTexto(codigo);
  for (const auto& g : kOriginalGrupos) {
    if (g.tipo != tipo) continue;
    for (const auto& m : g.motivos) {
      const auto n = NumeroDoTexto(m.codigo);
      // A numeric code skips the lettered rows, since those have no number to compare with.
      // Without the test on n, the comparison would read an empty optional.
      if (numero ? (n && *n == *numero) : m.codigo == codigo) return std::string(m.texto);
    }
    // The write-off reasons are numbers only: a code that is none reads as 0.
    const std::string proprio = tipo == T::toRetornoBaixaRejeitada ? std::to_string(numero.value_or(0))
                                                                   : std::string(codigo);
    // Reached when the kind has a table but the code has no row in it. An unknown "77" of a
    // refused entry gives "77 - Outros motivos"; a lettered code of a refused write-off gives "00
    // - Outros motivos".
    return ZerosAEsquerda(proprio, 2) + " - Outros motivos";
  }
  // Kinds without a group end here with an empty text, which lets a caller tell "no reasons for
  // this kind" from "reason not listed".
  return {};
}

// The remittance number is left unnamed because no column of this header holds it. The record is
// dated with the current day, and its sequence is the constant 000001, so it has to be the first
// record of the file.
void TBancoOriginal::GerarRegistroHeader400(int, std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  // The calls cover columns 1 to 400 without a gap or an overlap; a field that is widened takes
  // its columns from its neighbour or from the blanks at 101-394.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 46, MontarCodigoEmpresa())
      .Abreviado(47, 76, Cedente().Nome, "Nome do beneficiário")
      .Constante(77, 79, "212")
      .Abreviado(80, 94, "BANCO ORIGINAL", "Nome do banco")
      .Data(95, 100, Date::Hoje(), "ddmmyy")
      .Brancos(101, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::string TBancoOriginal::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  // The days set on the title win; only when they are 0 is the distance from due date to protest
  // date used. Due on the 10th with protest on the 15th gives 5. The IsZero test keeps an empty
  // date out of the subtraction, and a protest date before the due date gives a negative result
  // that callers must handle.
  const auto diasProtesto = [&] {
    int dias = titulo.DiasDeProtesto();
    if (dias == 0 && !titulo.DataProtesto().IsZero())
      dias = titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
    return dias;
  };
  switch (static_cast<CampoOriginal>(campo)) {
    case CampoOriginal::Empresa: return MontarCodigoEmpresa();
    // A fixed fine goes as its amount in cents under code "1", never as a percentage of it.
    case CampoOriginal::CodigoMulta: return titulo.MultaValorFixo ? "1" : titulo.PercentualMulta > 0 ? "2" : "0";
    case CampoOriginal::DiasMulta:
      // The rounding drops a fine too small to show in two decimals: 0.01 becomes 1 and gives
      // "01", while 0.001 becomes 0 and gives "00" although it is above zero.
      return titulo.PercentualMulta > 0 && std::llround(titulo.PercentualMulta * 100) > 0 ? "01" : "00";
    case CampoOriginal::Emissao:
      return c.ResponEmissao == TResponEmissao::tbBancoEmite || c.ResponEmissao == TResponEmissao::tbBancoReemite
                 ? "1"
                 : "D";
    case CampoOriginal::Especie:
      return CodigoDaEspecie(kOriginalEspecies, titulo.EspecieDoc, "99");
    // Uses the same calculation as DiasProtesto, so code and days agree: five days give "00" here
    // and 5 there, while none, or a negative count, gives "10" here and 0 there.
    case CampoOriginal::Protesto: return diasProtesto() > 0 ? "00" : "10";
    // Only pFisica is written as "01"; any other value of Pessoa, not just a company, goes out as
    // "02".
    case CampoOriginal::Pessoa: return s.Pessoa == TPessoaBoleto::pFisica ? "01" : "02";
    case CampoOriginal::Nome: return s.NomeSacado;
    // The spaces are added even when the number or the complement is empty. The joined text may
    // exceed the forty columns at 275-314, which is why that column has the abbreviating form.
    case CampoOriginal::Endereco: return s.Logradouro + " " + s.Numero + " " + s.Complemento;
    case CampoOriginal::Bairro: return s.Bairro;
    // The column is eight digits wide, so punctuation has to go: "12345-678" becomes "12345678".
    case CampoOriginal::CEP: return SoDigitos(s.CEP);
    case CampoOriginal::Cidade: return s.Cidade;
    case CampoOriginal::UF: return s.UF;
    // The floor of 0 keeps a protest date that precedes the due date from putting a minus sign in
    // a numeric column.
    case CampoOriginal::DiasProtesto: return std::to_string(std::max(diasProtesto(), 0));
  }
  return {};
}

void TBancoOriginal::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                 std::vector<std::string>& registros) {
  bool temMensagem = false;
  for (const auto& l : titulo.Mensagem) temMensagem = temMensagem || !l.empty();
  // Leaving here adds no record at all. This is also what keeps the numbering without gaps, since
  // a record takes its number only when it is written.
  if (!temMensagem) return;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  m.Constante(1, 2, "20");
  // The layout has five fixed places, so the loop runs to five whatever the title holds, and
  // missing messages are written as empty text.
  for (std::size_t i = 0; i < 5; ++i) {
    // Each message takes 69 columns: the first lies at 3-71, the second at 72-140 and the fifth at
    // 279-347, just before the blanks that start at 348. A different width or count would move
    // that start too.
    const int de = 3 + static_cast<int>(i) * 69;
    m.Abreviado(de, de + 68, i < titulo.Mensagem.size() ? titulo.Mensagem[i] : std::string(), "Mensagem");
  }
  // The sequence counts the records before this title plus those the title already has, plus one
  // for this record: with 3 before and 1 detail, it is 5. Pushing another record first would
  // change the number, so it has to be worked out just before the push.
  m.Brancos(348, 394).Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1,
                             "Sequência do registro");
  registros.push_back(m.Linha());
}

void TBancoOriginal::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string documento(Apara(Coluna(detalhe, 4, 17)));
  // The file names its beneficiary: another one's titles are refused before they replace the component's.
  if (detalhe.starts_with('1')) ValidarDadosRetorno({}, {}, SoDigitos(documento));
  b.DataArquivo = DataColuna(header, 95, 100);
  TCedente& c = Cedente();
  c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
  c.TipoInscricao = Coluna(detalhe, 2, 3) == "01" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  try {
    // A document the beneficiary does not accept is not fatal: the exception is dropped, and
    // reading goes on with the name and type set above.
    c.SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
  // Within the company code at 18-37, the prefix, agency and agency digit end at column 25. The
  // operation follows in seven columns, and trimming removes the blanks up to 37; its leading
  // zeros stay.
  c.Operacao = std::string(Apara(Coluna(detalhe, 26, 37)));
}

// The returned characteristic is ignored on purpose: what matters is the exception for a damaged
// line, raised here with that line's real number.
void TBancoOriginal::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  original::CaracTitulo(linha, numeroLinha);
}

void TBancoOriginal::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // This method is not told which line it reads, hence the 0. The assignment happens only for
  // digits 1 to 4; for others the title keeps the characteristic it had.
  if (const auto carac = original::CaracTitulo(linha, 0)) t.CaracTitulo = *carac;
  MotivosRecusa400(t, linha);
  // The fallback of -1 equals no code in the table, so a column that does not read as a number
  // leaves EspecieDoc untouched, as does a code without a row. Codes are compared as numbers, 1
  // against "01".
  const auto especie = NumeroColuna(linha, 174, 175, -1);
  for (const auto& e : kOriginalEspeciesRetorno)
    if (static_cast<std::int64_t>(NumeroDoTexto(e.codigo).value_or(0)) == especie) t.EspecieDoc = std::string(e.sigla);
}

}  // namespace qv::boleto
