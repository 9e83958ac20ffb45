/*
 * Builds C6's slip texts, writes its CNAB 400 remittance and reads its CNAB 400 return. Much of
 * the behaviour sits in constant tables of occurrences, movements, reasons and columns, which the
 * constructor hands to the inherited members. A detail column marked DoBanco carries a c6::Campo
 * code, and CampoDetalhe400 turns that code into the column's text. Work that needs no bank object
 * is in the free functions of c6, to which the class's methods pass C6's own name and number. On a
 * return, ConfereCaracteristica400 has to accept a line before EspecieECaracteristica400 indexes
 * into it.
 */
#include "bankslips/bancos/BancoC6.h"

#include "bankslips/bancos/ColunasC6400.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// These five stay apart from kOcorrenciasComunsC6, so they are not exported through
// c6::kOcorrencias. None of their codes is also written in the shared table, so the order of the
// two tables in kRetornoC6 does not decide a lookup.
constexpr TLinhaOcorrencia kOcorrenciasC6[] = {
    {21, T::toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
    {38, T::toRetornoTituloSustadoJudicialmente, "38-Título sustado judicialmente"},
    {71, T::toRetornoDevolvidoPeloCartorio, "71-Protesto cancelado pelo Cartório"},
    {97, T::toRetornoDespesasSustacaoProtesto, "97-Tarifa de sustação de protesto"},
    {98, T::toRetornoDespesasProtesto, "98-Tarifa de protesto"},
};

// The occurrences Pefisa shares with C6.
constexpr auto kOcorrenciasComunsC6 = OcorrenciasComuns240(
    {2, 3, 6, 8, 12, 13, 14},
    {
        {4, T::toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
        {5, T::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
        {7, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
        {9, T::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, T::toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
        {17, T::toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instrução de sustação de protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, T::toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
        {35, T::toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
        {36, T::toRetornoCustasEdital, "36-Custas de Edital"},
        {37, T::toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
        {65, T::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
        {69, T::toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
        {75, T::toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
        {90, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
        {95, T::toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
        {96, T::toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
        {99, T::toRetornoCustasProtesto, "99-Custas de protesto"},
    });

// TipoOcorrenciaToCodRemessa searches this table from type to code, and the constructor also gives
// it to MovimentosRemessa. A new movement therefore belongs here and not in a switch of its own.
constexpr auto kMovimentosC6 = MovimentosComuns(
    {
        {1, T::toRemessaRegistrar},
        {7, T::toRemessaAlterarUsoEmpresa},
        {10, T::toRemessaNaoProtestar},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
        {34, T::toRemessaBaixaporPagtoDiretoCedente},
        {90, T::toRemessaOutrasAlteracoes},
    });

// In all the reason tables the key is text of exactly four digits, because c6::Motivo pads the
// number it gets before comparing: 0 is looked up as "0000". A key of another width would never be
// found for a code below 10000.
constexpr TLinhaMotivo kC6BaixadoViaArquivo[] = {
    {"0000", "0000-Baixa comandada cliente arquivo"},
};
constexpr TLinhaMotivo kC6TituloSustadoJudicialmente[] = {
    {"0000", "0000-Título sustado judicialmente"},
};
// These two are answers of the payer, not refusals: they reach the same lookup because the return
// delivers them as reasons of occurrence 35.
constexpr TLinhaMotivo kC6AlegacaoDoSacado[] = {
    {"9238", "9238-Pagador Rejeita Boleto"},
    {"9239", "9239-Pagador Aceita Boleto"},
};
// Reasons of a refused entry that a refused change of data gives too.
constexpr TLinhaMotivo kC6DadosDivergentes[] = {
    {"9052", "9052-Data de desconto 2 inválida"},
    {"9104", "9104-Impedido pela legislação vigente"},
    {"9230", "9230-Valor desconto 2 inválido"},
    {"9250", "9250-Tipo de autorização para recebimento de valor divergente inválido"},
    {"9251", "9251-Indicativo Tipo de valor ou percentual inválido"},
    {"9252", "9252-Quantidade de pagamento parcial inválido"},
    {"9254", "9254-Mínimo não aceito para o título"},
    {"9255", "9255-Máximo não aceito para o título"},
    {"9258", "9258-Data de desconto 3 inválida"},
    {"9259", "9259-Valor desconto 3 inválido"},
    {"9260", "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {"9261", "9261-Tipo de autorização de recebimento de valor divergente não permitido para tipo de título 31"},
    {"9262", "9262-Para espécie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita qualquer valor com range mínimo e máximo preenchido"},
    {"9263", "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {"9264", "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {"9265", "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente igual a 4"},
    {"9266", "9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {"9267", "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de crédito"},
};
// Reasons a refused change of data has beyond kC6DadosDivergentes. They are not offered for a
// refused entry, where the same codes would end in the "Outros Motivos" text.
constexpr TLinhaMotivo kC6AlteracaoDadosRejeitados[] = {
    {"9113", "9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados"},
    {"9114", "9114-Não permitimos troca de tipo título no evento de alteração de outros dados"},
    {"9253", "9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou igual a quantidade de pagamentos já recebido"},
};
constexpr TLinhaMotivo kC6BaixaPorProtesto[] = {
    {"9203", "9203-Baixa protestado"},
};
constexpr TLinhaMotivo kC6BaixaSimples[] = {
    {"9202", "9202-Baixa decurso prazo - banco"},
    {"9237", "9237-Baixa por outros motivos"},
};
constexpr TLinhaMotivo kC6CustasEdital[] = {
    {"9207", "9207-Custas de edital"},
};
constexpr TLinhaMotivo kC6CustasProtesto[] = {
    {"9206", "9206-Custas de protesto"},
};
constexpr TLinhaMotivo kC6CustasSustacaoJudicial[] = {
    {"9208", "9208-Custas de sustação de protesto"},
};
constexpr TLinhaMotivo kC6DespesasProtesto[] = {
    {"9205", "9205-Tarifa de protesto"},
};
constexpr TLinhaMotivo kC6DespesasSustacaoProtesto[] = {
    {"9204", "9204-Tarifa de sustação de protesto"},
};
constexpr TLinhaMotivo kC6InstrucaoProtestoRejeitadaSustadaOuPendente[] = {
    {"9108", "9108-Título pertence a uma espécie que não pode ser protestada"},
    {"9109", "9109-Protesto não permitido para título com moeda diferente de real"},
    {"9110", "9110-CEP do sacado não atendido pelos cartórios cadastrados"},
};
// Reasons of a settlement, whole or partial.
constexpr TLinhaMotivo kC6Liquidacao[] = {
    {"9105", "9105-Crédito retido"},
    {"9216", "9216-Liquidação no guichê de caixa em dinheiro"},
    {"9217", "9217-Liquidação em banco correspondente"},
    {"9218", "9218-Liquidação por compensação eletrônica"},
    {"9219", "9219-Liquidação por conta"},
    {"9223", "9223-Liquidação por STR"},
};
// Kept out of kC6Liquidacao because a partial settlement does not have it: 9210 under
// toRetornoLiquidado gives the cheque text, while under toRetornoLiquidadoParcialmente it is in
// neither the groups nor kC6Comum and becomes "9210 - Outros Motivos".
constexpr TLinhaMotivo kC6Liquidado[] = {
    {"9210", "9210-Liquidação em cheque"},
};
constexpr TLinhaMotivo kC6LiquidadoEmCartorio[] = {
    {"9201", "9201-Liquidação em cartório"},
};
// Reasons for a refused entry alone. Those it has in common with a refused change of data are in
// kC6DadosDivergentes, so a new code goes here only if a change cannot give it.
constexpr TLinhaMotivo kC6RegistroRecusado[] = {
    {"9000", "9000-Data vencimento menor que o prazo de aceitação do título"},
    {"9001", "9001-Sacado bloqueado por atraso"},
    {"9002", "9002-Registro opcional inválido"},
    {"9003", "9003-CEP sem praça de cobrança"},
    {"9004", "9004-Prazo insuficiente para cobrança do título"},
    {"9005", "9005-Campo numérico inválido"},
    {"9006", "9006-Campo texto inválido"},
    {"9007", "9007-Campo tipo data inválido"},
    {"9008", "9008-Caractere inválido"},
    {"9009", "9009-Cpf/Cnpj do sacado e emitente devem ser diferentes"},
    {"9010", "9010-Data vencimento menor que a data de emissão"},
    {"9011", "9011-Data emissão maior que a data atual"},
    {"9012", "9012-Uf sacado inválido"},
    {"9013", "9013-Uf emitente inválido"},
    {"9014", "9014-Campo obrigatório não preenchido"},
    {"9015", "9015-Cpf do sacado inválido"},
    {"9016", "9016-Cnpj do sacado inválido"},
    {"9017", "9017-O nome do sacado enviado não confere com o nome do sacado cadastrado no sistema para este Cnpj/Cpf"},
    {"9018", "9018-Tipo do sacado inválido"},
    {"9019", "9019-O sacado está bloqueado"},
    {"9020", "9020-O endereço do sacado esta com o tamanho esta maior que o permitido"},
    {"9021", "9021-Dígito do nosso número inválido"},
    {"9022", "9022-Não existe faixa cadastrada para o banco e a conta"},
    {"9023", "9023-O nosso número esta fora da faixa cadastrada para o cedente"},
    {"9081", "9081-Prazo insuficiente para cobrança do título neste CEP"},
    {"9084", "9084-Seu número do registro opcional diferente da linha do registro do título"},
    {"9085", "9085-Data de vencimento do registro opcional diferente da linha do registro do título"},
    {"9086", "9086-Valor do título no vencimento do registro opcional diferente da linha do registro do título"},
    {"9087", "9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrança direta. ação: confira a carteira e a conta cobrança que está sendo enviada/atribuída ao título"},
    {"9089", "9089-Código cmc7 inválido"},
    {"9090", "9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta"},
    {"9091", "9091-CEP do sacado não pertence ao estado da federação (Uf) informado"},
    {"9092", "9092-Tipo de multa inválido"},
    {"9093", "9093-Registro opcional de emitente inválido"},
    {"9097", "9097-O campo Nosso Número não foi informado ou não foi possível identificar o título"},
    {"9098", "9098-Foi encontrado mais de um título para esse nosso número"},
    {"9099", "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
    {"9100", "9100-Título possui registro opcional de emitente e a sua configuração não permite envio de títulos de terceiros"},
    {"9101", "9101-Título possui emitente, porém seus dados não foram informados"},
    {"9103", "9103-Já existe título em aberto cadastrado para este cedente/seu número/data vencimento/valor e emitente"},
    {"9106", "9106-Nosso número não informado"},
    {"9232", "9232-Sacado pertence a empresa do grupo (coligada)"},
    {"9233", "9233-Por solicitação da diretoria de crédito/comercial"},
    {"9234", "9234-Inexistência de relação com o cedente"},
    {"9235", "9235-Outros"},
    {"9236", "9236-Recusado - Outros Motivos"},
    {"9240", "9240-Data multa menor que data de vencimento do título"},
    {"9999", "9999-CEP do sacado inválido"},
};
constexpr TLinhaMotivo kC6TarifaExtratoPosicao[] = {
    {"9213", "9213-Tarifa de manutenção de título vencido"},
    {"9222", "9222-Emissão extrato mov. carteira"},
};
// The last resort for a reason, whatever the occurrence, read after the groups of kMotivosC6. A
// code may stand in both places with different texts: 9052 is "Data de desconto 2 inválida" for a
// refused entry or change, and "Data de desconto inválida" for the other occurrences.
constexpr TLinhaMotivo kC6Comum[] = {
    {"9024", "9024-Identificação do título inválida"},
    {"9025", "9025-Ocorrência não permitida pois o título está baixado"},
    {"9026", "9026-Ocorrência não permitida pois o título está liquidado"},
    {"9027", "9027-Ocorrência não permitida pois o título esta em protesto"},
    {"9028", "9028-Não é permitida alteração de vencimento para carteira de desconto"},
    {"9029", "9029-Situação do título inválida"},
    {"9030", "9030-Não foi possível conceder o abatimento"},
    {"9031", "9031-Não existe abatimento a ser cancelado"},
    {"9032", "9032-Não foi possível prorrogar a data de vencimento do título"},
    {"9033", "9033-Evento não permitido para situação do título"},
    {"9034", "9034-Evento não permitido para cheques"},
    {"9035", "9035-O código do registro esta diferente de 1"},
    {"9036", "9036-Agência inválida"},
    {"9037", "9037-Número da Conta Corrente para depósito Inválido"},
    {"9038", "9038-O Cnpj do cedente passado para o arquivo não confere com o Cnpj do cedente cadastrado para o arquivo"},
    {"9040", "9040-Cnpj do cedente não encontrado no cadastro"},
    {"9041", "9041-Tipo do emitente inválido"},
    {"9042", "9042-Cnpj do emitente inválido"},
    {"9045", "9045-Campo nosso número deve ter um valor de, no máximo, 10 dígitos quando a carteira de cobrança não é direta"},
    {"9046", "9046-No campo nosso número a identificação do título está inválida"},
    {"9047", "9047-Banco e conta de cobrança direta não informados"},
    {"9049", "9049-Campo aceite enviado com valor nulo ou inválido"},
    {"9050", "9050-Data de emissão inválida"},
    {"9051", "9051-Data de vencimento inválida"},
    {"9052", "9052-Data de desconto inválida"},
    {"9053", "9053-Espécie de título inválida"},
    {"9054", "9054-Espécie de título não encontrada"},
    {"9055", "9055-Valor de título inválido"},
    {"9056", "9056-Prazo de cartório inválido"},
    {"9057", "9057-Valor de abatimento inválido"},
    {"9058", "9058-Valor de desconto inválido"},
    {"9059", "9059-Código de ocorrência inválida ou inexistente"},
    {"9060", "9060-Tipo de mora inválido"},
    {"9062", "9062-Valor de juros ao dia inválido"},
    {"9063", "9063-A data de juros mora é anterior à data de vencimento. Favor verificar estes campos"},
    {"9064", "9064-A data de juros mora inválida"},
    {"9065", "9065-Número da sequência diferente do esperado"},
    {"9066", "9066-Número de sequência inválido"},
    {"9067", "9067-Registro inválido"},
    {"9068", "9068-Cpf do emitente inválido"},
    {"9070", "9070-Nome do emitente inválido"},
    {"9071", "9071-Endereço do emitente inválido"},
    {"9072", "9072-Cidade do emitente inválida"},
    {"9073", "9073-CEP do emitente inválido"},
    {"9074", "9074-Este contrato não está cadastrado para o cedente"},
    {"9075", "9075-Não é permitida a entrada de títulos vencidos"},
    {"9078", "9078-Não existe endereço, uf e cidade para o título"},
    {"9079", "9079-Nosso número inválido"},
    {"9083", "9083-O cedente não pode enviar esse tipo de título com esta carteira"},
    {"9107", "9107-Tamanho máximo do nosso número para cobrança direta é 10 posições + dígito(leiaute padrão Matera/Bradesco)"},
    {"9224", "9224-Carteira do Tipo G não pode inserir títulos"},
};
// Ties occurrence types to reason tables. One type may appear in several rows, as
// toRetornoLiquidado does in two, and one row may serve several types. The tables joined under one
// type have no code in common, so the order of the rows does not change a text.
const TGrupoMotivos kMotivosC6[] = {
    {{T::toRetornoBaixadoViaArquivo}, kC6BaixadoViaArquivo},
    {{T::toRetornoTituloSustadoJudicialmente}, kC6TituloSustadoJudicialmente},
    {{T::toRetornoAlegacaoDoSacado}, kC6AlegacaoDoSacado},
    {{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoRegistroRecusado}, kC6DadosDivergentes},
    {{T::toRetornoAlteracaoDadosRejeitados}, kC6AlteracaoDadosRejeitados},
    {{T::toRetornoBaixaPorProtesto}, kC6BaixaPorProtesto},
    {{T::toRetornoBaixaSimples}, kC6BaixaSimples},
    {{T::toRetornoCustasEdital}, kC6CustasEdital},
    {{T::toRetornoCustasProtesto}, kC6CustasProtesto},
    {{T::toRetornoCustasSustacaoJudicial}, kC6CustasSustacaoJudicial},
    {{T::toRetornoDespesasProtesto}, kC6DespesasProtesto},
    {{T::toRetornoDespesasSustacaoProtesto}, kC6DespesasSustacaoProtesto},
    {{T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente}, kC6InstrucaoProtestoRejeitadaSustadaOuPendente},
    {{T::toRetornoLiquidado, T::toRetornoLiquidadoParcialmente}, kC6Liquidacao},
    {{T::toRetornoLiquidado}, kC6Liquidado},
    {{T::toRetornoLiquidadoEmCartorio}, kC6LiquidadoEmCartorio},
    {{T::toRetornoRegistroRecusado}, kC6RegistroRecusado},
    {{T::toRetornoTarifaExtratoPosicao}, kC6TarifaExtratoPosicao},
};

// Pairs the number a return line carries in columns 174 to 175 with the abbreviation stored in the
// title's EspecieDoc.
struct TEspecieC6 {
  int codigo;
  std::string_view sigla;
};
// A number that is not listed, such as 6, leaves the title's EspecieDoc as it was; 99 is a listed
// kind and not a default.
constexpr TEspecieC6 kEspeciesRetornoC6[] = {{1, "DM"}, {2, "NP"}, {3, "CH"}, {4, "LC"}, {5, "RC"},
                                             {8, "AS"}, {12, "DS"}, {31, "CC"}, {99, "OUT"}};

// The title's messages as one text: each line trimmed, one blank between them.
std::string TextoMensagemC6(const TTitulo& titulo) {
  // The detail and the message record both start from this same text, so what one leaves off the
  // other takes up. Any change to the joining has to stay common to both.
  std::string texto;
  for (const auto& linha : titulo.Mensagem) {
    // The blank depends on what is already gathered, not on the current line: empty lines at the
    // start add nothing, while an empty line after some text still adds its blank.
    if (!texto.empty()) texto += ' ';
    texto += Apara(linha);
  }
  return texto;
}

// Where the text's character `n` (counted from 0) starts: the detail takes characters, not bytes.
std::size_t InicioCaractere(std::string_view texto, std::size_t n) {
  std::size_t i = 0;
  for (; i < texto.size() && n > 0; ++i)
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 &&
        (i + 1 >= texto.size() || (static_cast<unsigned char>(texto[i + 1]) & 0xC0) != 0x80))
      --n;
  // The result never exceeds texto.size(), so the substr calls that use it as a start cannot
  // throw; at the very end they give an empty string.
  return i;
}

}  // namespace

// The table itself is in an unnamed namespace and cannot be named from another source file; this
// view is the way to it. It refers to the static array and owns nothing.
const std::span<const TLinhaOcorrencia> c6::kOcorrencias = kOcorrenciasComunsC6;

namespace {

// The constructor stores the address of this object, so it must keep static lifetime. The 240
// tables are filled like the 400 ones, although the constructor marks both 240 layouts as refused.
constexpr TOcorrenciasRetorno kRetornoC6{
    .c240 = {.tabelas = {kOcorrenciasC6, kOcorrenciasComunsC6}},
    .c400 = {.tabelas = {kOcorrenciasC6, kOcorrenciasComunsC6}}};

using R = TCampoRetorno400;

// The detail of C6's CNAB 400 return: Bradesco's columns but for the IOF and the other expenses, which C6's
// detail does not give, with the nosso número at 63-72 and the wallet at 107-108.
constexpr TColunaRetorno400 kRetorno400C6[] = {
    {38, 62, R::SeuNumero},             {117, 126, R::NumeroDocumento},      {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},          {153, 165, R::ValorDocumento},       {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},       {254, 266, R::ValorRecebido},        {267, 279, R::ValorMoraJuros},
    {280, 292, R::ValorOutrosCreditos}, {176, 188, R::ValorDespesaCobranca}, {296, 301, R::DataCredito},
    {63, 72, R::NossoNumero},           {107, 108, R::Carteira},             {109, 110, R::Ocorrencia},
};

}  // namespace

namespace {

namespace c400 = c6::colunas400;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail is put together from shared pieces in c6::colunas400 and these small C6 pieces. What
// differs for C6 is changed here; a change to a c400 piece reaches whatever else is built on it.
constexpr TColunaDetalhe400 kInicioC6[] = {
    {1, 2, D::Constante, F::Texto, "10"},
    {3, 3, D::TipoInscricaoCedente},
};
// The unary plus turns the Campo value into the plain number the column table holds, and
// CampoDetalhe400 casts it back. The twelve columns take an eleven-digit account and one check
// digit; a shorter account is filled with zeros.
constexpr TColunaDetalhe400 kContaC6[] = {{18, 29, D::DoBanco, F::Zeros, {}, +c6::Campo::Conta}};
// Columns 83 to 85 are not a constant, since the bank's number goes there for one wallet and "000"
// for the others. The columns on either side stay blank.
constexpr TColunaDetalhe400 kBancoC6[] = {
    {75, 82, D::Brancos},
    {83, 85, D::DoBanco, F::Texto, {}, +c6::Campo::CodigoBanco},
    {86, 106, D::Brancos},
};
// The acceptance is "N" for every title; nothing stored in the title changes it.
constexpr TColunaDetalhe400 kAceiteC6[] = {{150, 150, D::Constante, F::Texto, "N"}};
constexpr TColunaDetalhe400 kCEPC6[] = {{327, 334, D::SacadoCEP}};
// The pieces are given in the order of their columns, with C6's own at 1 to 3, 18 to 29, 75 to
// 106, 150 and 327 to 334. Moving the limits of one means checking the shared pieces next to it.
constexpr auto kDetalheC6 =
    JuntaColunas400(kInicioC6, c400::kTitulo, kContaC6, c400::kNossoNumero, kBancoC6, c400::kCarteiraAEspecie,
                    kAceiteC6, c400::kEmissaoAoPagador, kCEPC6, c400::kCidadeAoFim);

}  // namespace

namespace {
// C6's detail goes on past column 400 with the beneficiary, the payer's e-mail, the second and third discounts and the rules of a divergent payment.
}  // namespace

// The base constructor runs first, so the assignments here replace the Bradesco rule's values, and
// whatever is not assigned keeps them. The tables assigned are static and shared by all objects of
// this class.
TBancoC6::TBancoC6(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &kRetornoC6;
  ColunasRetorno400 = kRetorno400C6;
  MovimentosRemessa = kMovimentosC6;
  // C6 is served in CNAB 400 alone, for the remittance and for the return.
  LayoutsRecusados.remessa240 = LayoutsRecusados.retorno240 = true;
  // The same number is written as text in GerarRegistroHeader400 and in CampoDetalhe400. Those two
  // do not read this field, so the three places have to agree.
  Numero = 336;
  Digito = 0;
  Nome = "C6BANK";
  // Ten digits match the ten columns the return gives the number, 63 to 72, and the ten places it
  // takes in the barcode's free field.
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 11;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 22;
  ModuloMultiplicadorInicial = 2;
  ModuloMultiplicadorFinal = 7;
  CodigosMoraAceitos = "0";
  // The bank's detail reads the interest's kind and amount, not a code: its one code stands for any.
  CodigoMoraValorDia = "0";
  // Exempt has the same code as a daily amount, so the code cannot tell the two apart. The amount
  // does: c6::JurosDia gives zero for a title without interest.
  CodigoMoraIsento = "0";
  ColunasDetalhe400 = kDetalheC6;
  // The title's messages stay as they were: the detail and the message record each take their part of the text.
  MensagemDetalhe400 = true;
}

// The free field has 25 digits: 12 of beneficiary code, 10 of number, 2 of wallet and 1 for who
// issues the slip. Code 1234567, number 0000000123, wallet 10 and issue by the client give
// 0000012345670000000123104. Only the beneficiary code is stripped and padded here; the number and
// the wallet must already come in their full width.
std::string TBancoC6::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return ZerosAEsquerda(SoDigitos(c.CodigoCedente), 12) + titulo.NossoNumero() + titulo.Carteira() +
         (c.ResponEmissao == TResponEmissao::tbCliEmite ? "4" : "3");
}

// The number is shown as stored, without the wallet and without a check digit.
std::string TBancoC6::MontarCampoNossoNumero(const TTitulo& titulo) { return titulo.NossoNumero(); }

std::string TBancoC6::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // Going through a number drops the leading zeros: agency 0001 and code 000001234567 print as
  // "0001 / 1234567". A code that cannot be read as a number prints as 0.
  return c.Agencia() + " / " + std::to_string(NumeroDoTexto(c.CodigoCedente).value_or(0));
}

// The default covers the open payment and any type added later, so a new type goes out as "1"
// until it has its own case. ExigeDetalheDe400 refuses titles of the two types coded "2" and "4".
std::string c6::CodigoTipoPagamento(TTipo_Pagamento tipo) {
  switch (tipo) {
    case TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo: return "2";
    case TTipo_Pagamento::tpSomente_Valor_Minimo: return "4";
    case TTipo_Pagamento::tpNao_Aceita_Valor_Divergente: return "3";
    default: return "1";
  }
}

std::string TBancoC6::CodigoTipoPagamento(TTipo_Pagamento tipo) const { return c6::CodigoTipoPagamento(tipo); }

// Takes the bank's number and the account as arguments so that the layout is not tied to C6. The
// calls cover columns 1 to 400 without a gap; when a field changes width, its neighbour has to
// change with it.
std::string c6::Header400(const TCedente& c, Date data, std::string_view numeroBanco, int NumeroRemessa,
                          std::optional<std::string_view> conta) {
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Constante(12, 19, "COBRANCA")
      .Brancos(20, 26)
      .Zeros(27, 38, c.CodigoCedente)
      .Brancos(39, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, numeroBanco)
      .Brancos(80, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 108);
  // What counts is whether an account was passed, not whether it has text: an empty one still goes
  // through Zeros, and only std::nullopt leaves the twelve columns blank.
  if (conta)
    r.Zeros(109, 120, *conta);
  else
    r.Brancos(109, 120);
  // The remittance number has eight columns. The sequence is the constant 000001 because the
  // header is the file's first record.
  r.Brancos(121, 386)
      .Numero(387, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  return r.Linha();
}

void TBancoC6::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // A date set on the component wins; an unset one means today, so a file made again on another
  // day without a date differs in its header.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  // Under modality 2 the account is emptied, not left out. The string still becomes a present
  // optional in the call below, so columns 109 to 120 take the zero-filled form and not blanks.
  const std::string conta = c.Modalidade == "2" ? std::string() : c.Conta() + c.ContaDigito;
  ARemessa.push_back(c6::Header400(c, data, "336", NumeroRemessa, conta));
}

// Gives the type 2 record that carries the messages beyond the detail's part, or an empty string
// when nothing remains, so the caller must not take an empty result for a line. nrRegistro is the
// number of the title's detail.
std::string TBancoC6::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  const std::string completo = TextoMensagemC6(titulo);
  // The cut is the one CampoDetalhe400 makes for MensagemDetalhe. If the two differed, text would
  // be repeated or lost between the records.
  const std::string texto = completo.substr(InicioCaractere(completo, 30));
  if (texto.empty()) return {};
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "2");
  // The four pieces go to columns 2 to 81, 82 to 161, 162 to 241 and 242 to 321, right up to where
  // FimMensagem begins. Text after the fourth piece is not written.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t de = InicioCaractere(texto, i * 80);
    const std::size_t ate = InicioCaractere(texto, (i + 1) * 80);
    r.Abreviado(2 + static_cast<int>(i) * 80, 81 + static_cast<int>(i) * 80, std::string_view(texto).substr(de, ate - de),
                "Mensagem");
  }
  // The message record follows its detail, so it takes the next number: after detail 2 it is 3.
  c6::FimMensagem(r, titulo, nrRegistro + 1);
  return r.Linha();
}

Currency c6::JurosDia(const TTitulo& titulo) {
  // Zero or a negative value means no interest, whatever the code says; this comes first so that
  // the default below cannot return it as an amount.
  if (titulo.ValorMoraJuros <= 0) return {};
  const Currency taxa = Currency::FromDouble(titulo.ValorMoraJuros);
  switch (titulo.CodigoMoraJuros) {
    case TCodigoJuros::cjTaxaMensal: return qv::data::ArredondaAbnt(titulo.ValorDocumento() * taxa, 3000);
    case TCodigoJuros::cjValorMensal: return qv::data::ArredondaAbnt(taxa, 30);
    case TCodigoJuros::cjTaxaDiaria: return qv::data::ArredondaAbnt(titulo.ValorDocumento() * taxa, 100);
    // Any other code is taken as already being an amount per day and is passed on undivided.
    default: return taxa;
  }
}

// Writes columns 322 to 400 of the message record, so the caller fills 1 to 321. The title is
// identified by its document number, or by SeuNumero when that is empty, and the label used for
// the field changes with it.
void c6::FimMensagem(TRegistroCNAB& r, const TTitulo& titulo, int registro) {
  r.Brancos(322, 365)
      .Texto(366, 375, titulo.NumeroDocumento.empty() ? titulo.SeuNumero : titulo.NumeroDocumento,
             titulo.NumeroDocumento.empty() ? "Seu Número" : "Número do Documento")
      .Data(376, 381, titulo.Vencimento(), "ddmmyy")
      .Valor(382, 394, titulo.ValorDocumento(), "ValorDocumento")
      .Numero(395, 400, registro, "Sequência do registro");
}

// Checks the title and changes nothing in it; a title the 400-column detail cannot hold stops here
// with an exception.
void TBancoC6::PreparaDetalhe400(TTitulo& titulo) { c6::ExigeDetalheDe400(titulo, "C6 Bank", IdentificaTitulo(&titulo)); }

// Answers the DoBanco columns of kDetalheC6. Fields that depend on the beneficiary, the bank or
// the class's own calculations are settled here, and the rest go to c6::Campo400. The wallet is
// compared as a number, so "20" and "020" both give "336", and a wallet that is not a number gives
// "000".
std::string TBancoC6::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using c6::Campo;
  const TCedente& c = Cedente();
  switch (static_cast<Campo>(campo)) {
    case Campo::Conta: return c.Conta() + c.ContaDigito;
    // Wallet 20 names the bank.
    case Campo::CodigoBanco: return NumeroDoTexto(titulo.Carteira()).value_or(0) == 20 ? "336" : "000";
    // The messages' first 30 characters; the message record takes the rest.
    case Campo::MensagemDetalhe: {
      const std::string mensagem = TextoMensagemC6(titulo);
      return mensagem.substr(0, InicioCaractere(mensagem, 30));
    }
    // The fine is sent as a whole number; llround takes halves away from zero, so 1.5 becomes 2.
    case Campo::Multa: return std::to_string(std::llround(CalcularPadraoMulta(titulo)));
    default: return c6::Campo400(static_cast<Campo>(campo), titulo);
  }
}

// The daily interest is sent in cents, so 1.00 becomes "100". A field not known here gives an
// empty string and no error, so a new Campo used in a column table needs its own case.
std::string c6::Campo400(Campo campo, const TTitulo& titulo) {
  if (campo == Campo::JurosDia) return std::to_string(Centavos(JurosDia(titulo)));
  return {};
}

void c6::ExigeDetalheDe400(const TTitulo& titulo, std::string_view banco, const std::string& identifica) {
  // The first condition that holds names the reason, so a title with a second discount and partial
  // payments reports the discount alone. The two range types are refused even with all limits at
  // zero, because the type by itself asks for a range. A null result means the title fits.
  const char* falta = titulo.ValorDesconto2 > 0   ? "um segundo desconto"
                      : titulo.ValorDesconto3 > 0 ? "um terceiro desconto"
                      : titulo.QtdePagamentoParcial > 0 ? "pagamentos parciais"
                      : titulo.ValorMinPagamento != 0 || titulo.ValorMaxPagamento != 0 ||
                              titulo.PercentualMinPagamento != 0 || titulo.PercentualMaxPagamento != 0 ||
                              titulo.TipoPagamento == TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo ||
                              titulo.TipoPagamento == TTipo_Pagamento::tpSomente_Valor_Minimo
                          ? "uma faixa de valores para o pagamento divergente"
                          : nullptr;
  if (falta)
    throw EBoletoException("O título " + identifica + " pede " + falta + ", que o registro de 400 posições da remessa " +
                           "CNAB 400 do " + std::string(banco) + " não leva");
}

void TBancoC6::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  // Columns without a date leave DataArquivo as it was. This is set before the beneficiary is
  // compared, so it stays changed even when the comparison throws.
  if (NumeroColuna(header, 125, 130) > 0) b.DataArquivo = DataColuna(header, 125, 130);
  TCedente& c = Cedente();
  // The beneficiary comes partly from the header, its name, and partly from the first detail line,
  // its document and code. With this flag on, the comparison below sees the code just copied and
  // passes; it can refuse a file only when the flag is off.
  if (b.LeCedenteRetorno) {
    c.Nome = Apara(TextoColuna(header, 47, 76));
    c.SetCNPJCPF(Apara(Coluna(primeiro, 4, 17)));
    c.CodigoCedente = Apara(Coluna(primeiro, 18, 37));
  }
  // The codes are compared as trimmed text, not as numbers, so "123" and "0123" are different
  // beneficiaries here.
  if (Apara(c.CodigoCedente) != Apara(Coluna(primeiro, 18, 37)))
    throw EBoletoException("O Código de cedente do arquivo " + std::string(Coluna(primeiro, 18, 37)) +
                               " não é o mesmo do componente " + c.CodigoCedente + ".");
  // Set from the file even when LeCedenteRetorno is off. Any number other than 1 counts as a
  // company.
  c.TipoInscricao = NumeroColuna(primeiro, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

// Accepts any single digit, including 0 and 5 to 9, for which EspecieECaracteristica400 has no
// case; they leave the title's characteristic unchanged. Anything else stops the reading, with the
// line's number in the message.
void c6::ConfereCaracteristica400(std::string_view linha, std::size_t numeroLinha) {
  const std::string_view carac = Coluna(linha, 108, 108);
  if (carac.size() != 1 || carac[0] < '0' || carac[0] > '9')
    throw EBoletoException("Linha " + std::to_string(numeroLinha) +
                               " do retorno: característica do título não numérica na coluna 108: \"" +
                               std::string(carac) + "\"");
}

void c6::EspecieECaracteristica400(TTitulo& t, std::string_view linha) {
  // The fallback of -1 matches no entry of the table, so a column that cannot be read leaves
  // EspecieDoc alone.
  const auto especie = NumeroColuna(linha, 174, 175, -1);
  for (const auto& e : kEspeciesRetornoC6)
    if (e.codigo == especie) t.EspecieDoc = std::string(e.sigla);
  // Index 107 is column 108 counted from 1. The line's length is not tested here, which is why
  // ConfereCaracteristica400 must have accepted the line first.
  switch (linha[107]) {
    case '1': t.CaracTitulo = TCaracTitulo::tcSimples; break;
    case '2': t.CaracTitulo = TCaracTitulo::tcVinculada; break;
    case '3': t.CaracTitulo = TCaracTitulo::tcCaucionada; break;
    case '4': t.CaracTitulo = TCaracTitulo::tcDescontada; break;
    default: break;
  }
}

void TBancoC6::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  c6::ConfereCaracteristica400(linha, numeroLinha);
}

// Reads what kRetorno400C6 does not map to a field: the refusal reasons, the kind of document and
// the characteristic. The header passed first is not used.
void TBancoC6::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  MotivosRecusa400(t, linha);
  c6::EspecieECaracteristica400(t, linha);
}

// The groups of the occurrence are searched before the common table, so a more specific text wins.
// No match gives nullopt and not a text, which leaves the wording for unknown codes to the caller.
std::optional<std::string> c6::Motivo(TTipoOcorrencia tipo, int codigo) {
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 4);
  if (const auto texto = TextoMotivo(kMotivosC6, tipo, chave)) return std::string(*texto);
  for (const auto& m : kC6Comum)
    if (m.codigo == chave) return std::string(m.texto);
  return std::nullopt;
}

std::string TBancoC6::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // An unknown reason keeps its padded code in the text, so 42 becomes "0042 - Outros Motivos" and
  // can still be looked up by hand.
  return c6::Motivo(tipo, codigo).value_or(ZerosAEsquerda(std::to_string(codigo), 4) + " - Outros Motivos");
}

std::string TBancoC6::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosC6, tipo);
}

}  // namespace qv::boleto
