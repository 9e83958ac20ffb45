/*
 * Writes Sofisa's CNAB 400 remittance and reads its returns on top of the Itaú class, replacing
 * only what differs. The constructor points the inherited settings at the constant tables defined
 * first, so the base code works with Sofisa's columns, occurrences and bank number. For a title
 * being sent, the wallet and protest date are checked and the instructions set in the title
 * itself, so that step belongs before its detail is written. The column set then depends on
 * whether the title has NF-e data, each field is answered here or by the shared Sofisa code, and a
 * message record may follow. For a return, the beneficiary's code is taken from the first detail
 * before the Itaú reading runs, and the reason tables turn rejection codes into text.
 */
#include "bankslips/bancos/BancoSofisaItau.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/Sofisa400.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The first list gives codes by number alone, while the rows spell out type and text; no code
// stands in both. The type chosen here also decides which reason table applies later: code 15
// becomes toRetornoBaixaRejeitada, whose reason "08" reads as a title in float. Codes 5 and 22
// share toRetornoDadosAlterados, so the type alone does not lead back to one code.
constexpr auto kSofisaOcorrencias = OcorrenciasComuns240(
    {2, 3, 6, 8, 13, 14},
    {
        {1, T::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
        {5, T::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, T::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {22, T::toRetornoDadosAlterados, "22-Seu número alterado"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas – Correspondentes"},
        {40, T::toRetornoTarifaDeRelacaoDasLiquidacoes, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, T::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96-Tarifa Sobre Instruções – Mês anterior"},
        {97, T::toRetornoTarifaMensalBaixasCarteira, "97-Tarifa Sobre Baixas – Mês Anterior"},
        {98, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "98-Tarifa Sobre Entradas – Mês Anterior"},
        {99, T::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    });

// Pairs the species as the title holds it with the two-digit code of the detail: "DS" is sent as
// "12". The codes are not consecutive, so a row's position says nothing about its code.
constexpr TLinhaEspecie kSofisaEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"},
                                             {"RC", "05"}, {"AP", "08"}, {"DS", "12"}, {"99", "99"}};

// Reasons are kept apart by occurrence because the same code changes meaning: "05" here is a title
// already written off or paid, while in the two tables below it is an invalid due date.
constexpr TLinhaMotivo kSofisaMotivosBaixaRejeitada[] = {
    {"05", "Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "Solicitação de baixa para título não registrado no sistema"},
    {"08", "Solicitação de baixa para título em float"},
};
// Serves two occurrence types, the refused command and the refused record. Codes are text, not
// numbers, since many have letters, such as "AA" or "G1", and the leading zero of "03" counts.
constexpr TLinhaMotivo kSofisaMotivosRecusado[] = {
    {"03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "Sigla do Estado inválida"},
    {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "Código do Banco inválido"},
    {"08", "Nome do sacado não informado"},
    {"10", "Logradouro não informado"},
    {"14", "Registro em duplicidade"},
    {"19", "Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "Valor de IOF não numérico"},
    {"21", "Movimento para título não cadastrado no sistema"},
    {"22", "Valor de desconto + abatimento maior que o valor do título"},
    {"25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "Espécie de documento inválida"},
    {"27", "Data de emissão do título inválida"},
    {"28", "Seu número não informado"},
    {"29", "CEP é igual a espaço ou zeros ou não numérico"},
    {"30", "Valor do título não numérico ou inválido"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "Valor de abatimento não numérico"},
    {"42", "Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "Título enviado em duplicidade nesse movimento"},
    {"44", "Título zerado ou em branco ou não numérico na remessa"},
    {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "Sacador/Avalista não informado"},
    {"53", "Prazo de vencimento do título excede ao da contratação"},
    {"54", "Banco informado não é nosso correspondente 140-142"},
    {"55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "Nosso número no correspondente não foi informado"},
    {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"58", "Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "Excede Prazo máximo entre emissão e vencimento"},
    {"AA", "Serviço de cobrança inválido"},
    {"AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movto não permitido para título À Vista/Contra Apresentação"},
    {"AH", "Cancelamento de Valores Inválidos"},
    {"AI", "Nossa carteira inválida"},
    {"AJ", "Modalidade com bancos correspondentes inválida"},
    {"AK", "Título pertence a outro cliente"},
    {"AL", "Sacado impedido de entrar nesta cobrança"},
    {"AT", "Valor Pago Inválido"},
    {"AU", "Data da ocorrência inválida"},
    {"AV", "Valor da tarifa de cobrança inválida"},
    {"AX", "Título em pagamento parcial"},
    {"AY", "Título em Aberto e Vencido para acatar protesto"},
    {"BA", "Banco Correspondente Recebedor não é o Cobrador Atual"},
    {"BB", "Título deve estar em cartório para baixar"},
    {"BC", "Análise gerencial-sacado inválido p/operação crédito"},
    {"BD", "Análise gerencial-sacado inadimplente"},
    {"BE", "Análise gerencial-sacado difere do exigido"},
    {"BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
    {"BG", "Análise gerencial-sacado com baixa liquidez"},
    {"BH", "Análise gerencial-sacado excede concentração"},
    {"CC", "Valor de iof incompatível com a espécie documento"},
    {"CD", "Efetivação de protesto sem agenda válida"},
    {"CE", "Título não aceito - pessoa física"},
    {"CF", "Excede prazo máximo da entrada ao vencimento"},
    {"CG", "Título não aceito – por análise gerencial"},
    {"CH", "Título em espera – em análise pelo banco"},
    {"CJ", "Análise gerencial-vencto do título abaixo przcurto"},
    {"CK", "Análise gerencial-vencto do título abaixo przlongo CS Título rejeitado pela checagem de duplicatas"},
    {"DA", "Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "Análise gerencial - cedente com limite cancelado"},
    {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "Análise gerencial - apontamento no Serasa"},
    {"DG", "Endereço sacador/avalista não informado"},
    {"DH", "CEP do sacador/avalista não informado"},
    {"DI", "Cidade do sacador/avalista não informado"},
    {"DJ", "Estado do sacador/avalista inválido ou n informado"},
    {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "Título Descontado com Prazo ZERO – Recusado"},
    {"DP", "Data de Referência menor que a Data de Emissão do Título"},
    {"DT", "Nosso Número do Correspondente não deve ser informado"},
    {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"G1", "Endereço do sacador incompleto (lei 12.039)"},
    {"G2", "Sacador impedido de movimentar"},
    {"G3", "Concentração de CEP não permitida"},
    {"G4", "Valor do título não permitido"},
    {"HA", "Serviço e Modalidade Incompatíveis"},
    {"HB", "Inconsistências entre Registros Título e Sacador"},
    {"HC", "Ocorrência não disponível"},
    {"HD", "Título com Aceite"},
    {"HF", "Baixa Liquidez do Sacado"},
    {"HG", "Sacado Informou que não paga Boletos"},
    {"HH", "Sacado não confirmou a Nota Fiscal"},
    {"HI", "Checagem Prévia não Efetuada"},
    {"HJ", "Sacado desconhece compra e Nota Fiscal"},
    {"HK", "Compra e Nota Fiscal canceladas pelo sacado"},
    {"HL", "Concentração além do permitido pela área de Crédito"},
    {"HM", "Vencimento acima do permitido pelo área de Crédito"},
    {"HN", "Excede o prazo limite da operação"},
    {"IX", "Título de Cartão de Crédito não aceita instruções"},
    {"JB", "Título de Cartão de Crédito inválido para o Produto"},
    {"JC", "Produto somente para Cartão de Crédito"},
    {"JH", "CB Direta com operação de Desconto Automático"},
    {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
};
// Some codes also stand in the table of refused entries with another meaning: "20" is a missing
// free field here and a non-numeric IOF there. A text corrected in one table is therefore not to
// be copied blindly to the other.
constexpr TLinhaMotivo kSofisaMotivosInstrucaoRejeitada[] = {
    {"04", "Data de vencimento não numérica ou inválida"},
    {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
    {"14", "Registro em duplicidade"},
    {"19", "Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "Campo livre não informado"},
    {"21", "Título não registrado no sistema"},
    {"22", "Título baixado ou liquidado"},
    {"26", "Espécie de documento inválida"},
    {"27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "Título tem instrução de cartório ativa"},
    {"29", "Título não tem instrução de carteira ativa"},
    {"30", "Existe instrução de não protestar, ativa para o título"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Título Descontado – Instrução não permitida para a carteira"},
    {"38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "Título em cartório"},
    {"40", "Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "Título zerado ou em branco ou não numérico na remessa"},
    {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "Prazo de vencimento do título excede ao da contratação"},
    {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"AA", "Serviço de cobrança inválido"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movimento não permitido – Título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválidos"},
    {"AI", "Nossa carteira inválida"},
    {"AK", "Título pertence a outro cliente"},
    {"AU", "Data da ocorrência inválida"},
    {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
    {"CB", "Título possui protesto efetivado/a efetivar hoje"},
    {"CT", "Título já baixado"},
    {"CW", "Título já transferido"},
    {"DO", "Título em Prejuízo"},
    {"JK", "Produto não permite alteração de valor de título"},
    {"JQ", "Título em Correspondente – Não alterar Valor"},
    {"JS", "Título possui Descontos/Abto/Mora/Multa"},
    {"JT", "Título possui Agenda de Protesto/Devolução"},
    {"99", "Ocorrência desconhecida na remessa"},
};

// Each occurrence type belongs to one group only, so the first group that holds a type settles its
// table. A type added here stops getting the generic "Outros Motivos" text and depends wholly on
// its table's rows.
const TGrupoMotivos kSofisaMotivos[] = {
    {{T::toRetornoBaixaRejeitada}, kSofisaMotivosBaixaRejeitada},
    {{T::toRetornoComandoRecusado, T::toRetornoRegistroRecusado}, kSofisaMotivosRecusado},
    {{T::toRetornoInstrucaoRejeitada}, kSofisaMotivosInstrucaoRejeitada},
};

// The same number is written as text in the constructor's NumeroHeader400, so the two have to
// change together. The detail's bank field does not use it and carries 341.
constexpr int kSofisaCorrespondente = 637;

namespace c400 = sofisa::colunas400;
// The detail of 400 columns, and of 444 with the title's NF-e key at 401-444 where the title has one.
constexpr std::span<const TColunaDetalhe400> kDetalheSofisaItauSemNFe = c400::kDetalhe;
// Joined at compile time from the same base columns as the short layout, so a change to those
// columns reaches both. The key adds 44 columns, 401 to 444 inclusive, which is the length of an
// NF-e access key.
constexpr auto kDetalheSofisaItauNFe = JuntaColunas400(c400::kDetalhe, c400::kChaveNFe);

// Both return formats look occurrences up in one table, so a row changed there affects both. The
// 240 entry concerns returns; what the constructor marks as refused is the 240 remittance.
constexpr TOcorrenciasRetorno kRetornoSofisaItau{
    .c240 = {.tabelas = {kSofisaOcorrencias}},
    .c400 = {.tabelas = {kSofisaOcorrencias}}};

// Positions count from 1 and include both ends: 27 to 46 is 20 columns for the transmission code,
// 95 to 100 is 6 for today's date, and 101 to 394 is 294 blanks.
constexpr TColunaHeader400 kHeader400SofisaItau[] = {
    {27, 46, TDadoHeader400::CodigoTransmissao},
    {95, 100, TDadoHeader400::Hoje},
    {101, 394, TDadoHeader400::Brancos},
};

}  // namespace

namespace {
// Sofisa's detail takes Bradesco's NF-e key past column 400.
constexpr TDesvioLeiaute kDesviosSofisaItau[] = {
    {400, 'D', "Chave da NF-e", 401, 444, "Banco Sofisa, Layout CNAB 400, Registro Detalhe, posições 401 a 444: Chave da NF-e (registro de 444 posições)"},
};
}  // namespace

// The Itaú constructor runs first, so the assignments in the body have the last word over anything
// it set. The tables they refer to have static storage and outlive every object of the class.
TBancoSofisaItau::TBancoSofisaItau(TBancoBoleto& owner) : TBancoItau(owner) {
  DesviosLeiaute = kDesviosSofisaItau;
  ColunasHeader400 = kHeader400SofisaItau;
  NumeroHeader400 = "637";
  OcorrenciasRetorno = &kRetornoSofisaItau;
  LayoutsRecusados.remessa240 = true;
  Nome = "BANCO SOFISA SA";
  NumeroCorrespondente = kSofisaCorrespondente;
  // Its returns come as the correspondent's.
  NumeroRetorno400 = kSofisaCorrespondente;
  // The layout without the NF-e key is the default; ColunasDetalhe400DoTitulo picks the longer one
  // title by title.
  ColunasDetalhe400 = kDetalheSofisaItauSemNFe;
}

// Has three outcomes: the table's text, an empty string for a code its table lacks, and a generic
// text for an occurrence type with no table.
std::string TBancoSofisaItau::CodMotivoRejeicaoToDescricaoSofisa(TTipoOcorrencia tipo,
                                                                     std::string_view codigo) const {
  // The loop only finds out whether some group covers the type. The lookup then gets the whole set
  // of groups and the type, not the group found.
  for (const auto& g : kSofisaMotivos) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    const auto texto = TextoMotivo(kSofisaMotivos, tipo, codigo);
    // An unknown code of a covered type ends here with an empty string and never reaches the
    // generic text below, so a caller can tell that the table had no row for it.
    return texto ? std::string(*texto) : std::string();
  }
  // Reached only when no group lists the type: toRetornoDebitoTarifas with code "03" gives "03 -
  // Outros Motivos".
  return std::string(codigo) + " - Outros Motivos";
}

// Works on the title itself, and the instruction it sets stays there afterwards. Both refusals are
// thrown before anything is changed.
void TBancoSofisaItau::PreparaDetalhe400(TTitulo& titulo) {
  // The wallet is compared as a number, and one that is empty or not numeric counts as 0 and is
  // refused too. CampoDetalhe400 relies on this check, as it writes code 4 without looking at the
  // wallet.
  if (NumeroDoTexto(titulo.Carteira()).value_or(0) != 109)
    throw EBoletoException("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4).");
  // A title with no protest date, or with one on or before the due date, asks for no protest here
  // and keeps its instructions untouched.
  const Date vencimento = titulo.Vencimento();
  if (titulo.DataProtesto().IsZero() || titulo.DataProtesto() <= vencimento) return;
  // Refused before the instructions change: the title stays as it was given.
  const int dias = titulo.DataProtesto().Serial() - vencimento.Serial();
  // The days are the difference of the two date serials: due on the 10th with protest on the 15th
  // of the same month gives 5. Since the date is later than the due date, the count is at least 1,
  // and 99 is the last that fits.
  if (dias > 99)
    throw EBoletoException("DiasDeProtesto não cabe em 2 dígitos no título " + IdentificaTitulo(&titulo) + ": " +
                               std::to_string(dias));
  // An "06" already in either instruction is enough, so preparing the same title again changes
  // nothing.
  if (Apara(titulo.Instrucao1) != "06" && Apara(titulo.Instrucao2) != "06") {
    // The first instruction is used when blank, otherwise the second: with "02" in the first, "06"
    // goes to the second and "02" is kept.
    if (Apara(titulo.Instrucao1).empty())
      titulo.Instrucao1 = "06";
    else
      titulo.Instrucao2 = "06";
  }
}

// Only the presence of NF-e data counts, not its content. One file can thus mix details of 400 and
// 444 columns, and code that measures lines must not assume a single length. The spans refer to
// constant tables and stay valid after the call.
std::span<const TColunaDetalhe400> TBancoSofisaItau::ColunasDetalhe400DoTitulo(const TTitulo& titulo) const {
  return titulo.ListaDadosNFe.empty() ? std::span<const TColunaDetalhe400>(kDetalheSofisaItauSemNFe)
                                      : kDetalheSofisaItauNFe;
}

// Answers the fields whose value differs from the shared Sofisa detail and hands the rest to
// sofisa::Campo400.
std::string TBancoSofisaItau::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using sofisa::Campo;
  // The number comes from the column tables, whose fields are those of sofisa::Campo; columns of
  // another bank's layout would be misread here.
  switch (static_cast<Campo>(campo)) {
    // Pads to 13 digits and then keeps the last 13: "12345678" becomes "0000012345678", and
    // "123456789012345" becomes "3456789012345". The padding must come first, because the
    // subtraction would wrap round on a shorter text.
    case Campo::NossoNumero: {
      const std::string nn = ZerosAEsquerda(titulo.NossoNumero(), 13);
      return nn.substr(nn.size() - 13);
    }
    // Wallet 109 is code 4.
    case Campo::Carteira: return "4";
    // Itaú's bank number, not Sofisa's 637, which goes in the header.
    case Campo::Banco: return "341";
    case Campo::Agencia: return "0";
    case Campo::Especie:
      return CodigoDaEspecie(kSofisaEspecies, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    // Any kind of person other than an individual or a company is sent as "99", so an undefined
    // kind raises no error here.
    case Campo::Pessoa: {
      const TPessoaBoleto p = titulo.Sacado.Pessoa;
      return p == TPessoaBoleto::pFisica ? "01" : p == TPessoaBoleto::pJuridica ? "02" : "99";
    }
    // Punctuation is dropped, so a document typed with dots, bar and dash is sent as digits alone.
    case Campo::PagadorDocumento: return SoDigitos(titulo.Sacado.CNPJCPF);
    default: return sofisa::Campo400(static_cast<Campo>(campo), Cedente(), titulo);
  }
}

// Adds at most one record, after those already in the list.
void TBancoSofisaItau::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                   std::vector<std::string>& registros) {
  // The record's own sequence number counts the earlier lines and the records already gathered for
  // this title: 3 earlier and 1 gathered give 5. It is worked out before the push, which would
  // otherwise change the count.
  std::string mensagem = sofisa::RegistroMensagem400(titulo, static_cast<int>(anteriores + registros.size()) + 1,
                                                      IdentificaTitulo(&titulo));
  // An empty text means the title has no message record; pushing it would put a blank line in the
  // file and use up a sequence number.
  if (!mensagem.empty()) registros.push_back(std::move(mensagem));
}

// Replaces the code held by the current beneficiary with columns 18 to 37 of the first detail,
// trimmed; if those are blank, the code becomes empty. The text is copied, so it does not depend
// on the line read.
void TBancoSofisaItau::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  // The beneficiary's code is the file's own.
  Cedente().CodigoCedente = std::string(Apara(TextoColuna(primeiroDetalhe, 18, 37)));
  // Called last, so the Itaú reading runs with the file's code already in place.
  TBancoItau::LerHeaderRetorno400(header, primeiroDetalhe);
}

}  // namespace qv::boleto
