/*
 * Writes CNAB 400 remittances and reads returns for bank 643, either under its own number or with
 * Bradesco as correspondent. The tables at the top drive the work: the constructor hands them to
 * the base class, and columns marked DoBanco come back to CampoDetalhe400 for their text.
 * RegistrosAposDetalhe400 then appends the records that follow a detail, numbered on from those
 * before. On a return, the header is checked against the beneficiary before the details are read.
 * The Bradesco class inherits all of this and replaces the digit, the free field, the nosso-número
 * fields, the beneficiary text and the emission code.
 */
#include "bankslips/bancos/BancoPine.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoItau.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <utility>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// One table serves the 240 and the 400 return. Codes 1 and 2 share a type, so going from type back
// to code is ambiguous for that pair alone; kConfirmada02 settles it.
constexpr TLinhaOcorrencia kPineOcorrencias[] = {
    {1, T::toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {2, T::toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "Liquidação Normal"},
    {8, T::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, T::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, T::toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido liquidado"},
    {12, T::toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, T::toRetornoBaixaRejeitada, "Baixa Rejeitada"},
    {16, T::toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Ordem de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, T::toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, T::toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, T::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "Débito de Tarifas/Custas – Correspondentes"},
    {40, T::toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, T::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
    {96, T::toRetornoTarifaInstrucao, "Tarifa Sobre Instruções – Mês anterior"},
    {97, T::toRetornoTarifaMensalBaixasCarteira, "Tarifa Sobre Baixas – Mês Anterior"},
};

struct PineRemessa {
  TTipoOcorrencia tipo;
  std::string_view codigo;
};
// Searched by type when column 109-110 of the detail is written. A type without a row goes out as
// "01", so a new instruction needs a row here or it is sent as an entry.
constexpr PineRemessa kPineRemessa[] = {
    {T::toRemessaBaixar, "02"},           {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"}, {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaProtestar, "09"},        {T::toRemessaNaoProtestar, "10"},
    {T::toRemessaSustarProtesto, "18"},   {T::toRemessaAlterarValorTitulo, "47"},
};

// Used in both directions: from the short name to the code in a remittance, and from the code back
// to the short name in a return, where an unlisted code reads as "OU".
constexpr TLinhaEspecie kPineEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RE", "05"},
                                         {"AS", "08"}, {"DS", "12"}, {"CD", "31"}, {"OU", "99"}};

constexpr TLinhaMotivo kPineMotivosBaixaRejeitada[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};
// These texts hold only for a rejected instruction. The same number can mean something else in the
// other lists: "20" is a missing free field here and a non-numeric IOF for a refused entry.
constexpr TLinhaMotivo kPineMotivosInstrucaoRejeitada[] = {
    {"04", "04-Data de vencimento não numérica ou inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre não informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixado ou liquidado"},
    {"26", "26-Espécie de documento inválida "},
    {"27", "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de carteira ativa"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado – Instrução não permitida para a carteira"},
    {"38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"99", "99-Ocorrência desconhecida na remessa."},
};
constexpr TLinhaMotivo kPineMotivosRegistroRecusado[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {"04", "04-Sigla do Estado inválida "},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {"06", "06-Código do Banco inválido "},
    {"08", "08-Nome do sacado não informado "},
    {"10", "10-Logradouro não informado"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Valor de IOF não numérico"},
    {"21", "21-Movimento para título não cadastrado no sistema "},
    {"22", "22-Valor de desconto + abatimento maior que o valor do título "},
    {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {"26", "26-Espécie de documento inválida "},
    {"27", "27-Data de emissão do título inválida"},
    {"28", "28-Seu número não informado"},
    {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30-Valor do título não numérico ou inválido "},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "},
    {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39-Valor de abatimento não numérico"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito "},
    {"43", "43-Título enviado em duplicidade nesse movimento "},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa "},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {"52", "52-Sacador/Avalista não informado"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"54", "54-Banco informado não é nosso correspondente 140-142"},
    {"55", "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56-Nosso número no correspondente não foi informado"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87-Excede Prazo máximo entre emissão e vencimento"},
};

// Ties each reason list to the one occurrence type it explains. Reason "05" on a rejected
// write-off says the title was already settled, while on a refused entry it says the due date is
// invalid, so the lists cannot be merged.
const TGrupoMotivos kPineMotivos[] = {
    {{T::toRetornoBaixaRejeitada}, kPineMotivosBaixaRejeitada},
    {{T::toRetornoInstrucaoRejeitada}, kPineMotivosInstrucaoRejeitada},
    {{T::toRetornoRegistroRecusado}, kPineMotivosRegistroRecusado},
};

// Decides whether the nosso número and its digit are sent or zeros take their place, and which
// emission code is written, in both classes.
bool ClienteEmitePine(const TCedente& c) { return c.ResponEmissao == TResponEmissao::tbCliEmite; }

// Signed count from the first date to the second: the 10th to the 15th of a month gives 5, and a
// second date before the first gives a negative number.
int DiasPine(Date de, Date ate) { return ate.Serial() - de.Serial(); }

// Both 01 and 02 read as a confirmed entry; the bank takes 02 for it.
constexpr TLinhaOcorrencia kConfirmada02[] = {{2, TTipoOcorrencia::toRetornoRegistroConfirmado, ""}};
// Both layouts read through the same table and write 02 for a confirmed entry. The default type is
// toTipoOcorrenciaNenhum and the default code is empty.
constexpr TOcorrenciasRetorno kRetornoPine{
    .c240 = {.tabelas = {kPineOcorrencias}, .escritas = kConfirmada02},
    .c400 = {.tabelas = {kPineOcorrencias}, .escritas = kConfirmada02},
    .tipoPadrao = TTipoOcorrencia::toTipoOcorrenciaNenhum,
    .codigoPadrao = ""};

constexpr TMotivosRetorno kMotivosRetornoPine{.grupos = kPineMotivos, .corta = true};

using R = TCampoRetorno400;

// The detail of the return: the document number at 038-062 and the seu número at 117-126, the paid amount at
// 254-266.
constexpr TColunaRetorno400 kRetorno400Pine[] = {
    {38, 62, R::NumeroDocumento},    {117, 126, R::SeuNumero},      {83, 85, R::Carteira},
    {153, 165, R::ValorDocumento},   {228, 240, R::ValorAbatimento}, {241, 253, R::ValorDesconto},
    {254, 266, R::ValorPago},        {267, 279, R::ValorMoraJuros},  {147, 152, R::Vencimento},
    {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},
};


// The fields of the detail record only Pine's layout says.
enum class CampoPine {
  // These values link a DoBanco column of kDetalhePine to its case in CampoDetalhe400. They never
  // reach the file, so their order is free, but a new one needs both a column and a case.
  NossoNumero, CodigoMulta, Multa, DiasMulta, Emissao, Movimento, SeuNumero, NumeroBanco, Especie, Aceite,
  DataDesconto, Pessoa, CEP, MensagemOuAvalista, DiasProtesto
};
// Unary plus turns the scoped enum into the plain int the column table stores; CampoDetalhe400
// casts it back.
constexpr int operator+(CampoPine c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Pine's CNAB 400 remittance, also when Bradesco is its correspondent.
constexpr TColunaDetalhe400 kDetalhePine[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::InscricaoCedente},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::CodigoCedente},
    {38, 62, D::NumeroDocumento},
    {63, 89, D::DoBanco, F::Texto, {}, +CampoPine::NossoNumero},
    {90, 90, D::DoBanco, F::Texto, {}, +CampoPine::CodigoMulta},
    {91, 103, D::DoBanco, F::Numero, "PercentualMulta", +CampoPine::Multa},
    {104, 105, D::DoBanco, F::Numero, "Dias da multa", +CampoPine::DiasMulta},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoPine::Emissao},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoPine::Movimento},
    {111, 120, D::DoBanco, F::Texto, {}, +CampoPine::SeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::DoBanco, F::Numero, "Numero", +CampoPine::NumeroBanco},
    {143, 147, D::Constante, F::Texto, "00000"},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoPine::Especie},
    {150, 150, D::DoBanco, F::Texto, {}, +CampoPine::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::Instrucao2, F::Zeros},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DoBanco, F::Texto, {}, +CampoPine::DataDesconto},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoPine::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::SacadoNome},
    {265, 274, D::Brancos},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::DoBanco, F::Direita, {}, +CampoPine::CEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 391, D::DoBanco, F::Abreviado, "Mensagem ou avalista", +CampoPine::MensagemOuAvalista},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoPine::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

// Instruction 94 sends the first message line in the detail.
bool MensagemNoDetalhePine(const TTitulo& titulo) { return titulo.Instrucao1 == "94" || titulo.Instrucao2 == "94"; }

}  // namespace

// The base constructor runs first and these assignments then replace its settings. The column
// tables are held from here on, and the header uses Daycoval's columns with this bank's number and
// name.
TBancoPine::TBancoPine(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeader400 = daycoval::kColunasHeader400;
  NumeroHeader400 = "643";
  NomeHeader400 = "BANCO PINE";
  ColunasRetorno400 = kRetorno400Pine;
  ColunasDetalhe400 = kDetalhePine;
  MotivosDoRetorno = &kMotivosRetornoPine;
  OcorrenciasRetorno = &kRetornoPine;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  // Only the 240 remittance is flagged as refused here; the occurrence table above still covers
  // 240 returns.
  LayoutsRecusados.remessa240 = true;
  Nome = "Pine";
  Numero = 643;
  Digito = 2;
  // Ten digits here, with a wallet of three and an agency of four, are what make the free field of
  // the barcode add up to 25 positions.
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 6;
  TamanhoCarteira = 3;
}

// The text depends on fCorrespondente, which the Bradesco constructor sets, so that class needs no
// override of its own.
std::string TBancoPine::GetLocalPagamento() const {
  return fCorrespondente ? "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"
                         : "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL";
}

// The digit covers agency, wallet and number joined in that order. With agency "0001", wallet
// "112" and number "0000000001" the input is "00011120000000001"; changing any of the three
// changes the digit.
std::string TBancoPine::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(), Cedente().Agencia() + titulo.Carteira() + titulo.NossoNumero());
}

// The free field must have 25 positions: agency 4, wallet 3, operation 7, nosso número 10 and
// digit 1. Wallet and number go in as they stand, so they must already have their full width. The
// operation is padded or loses its leading characters: "123" becomes "0000123" and "123456789"
// becomes "3456789".
std::string TBancoPine::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const std::string operacao = Cedente().Operacao;
  return ZerosAEsquerda(SoDigitos(Cedente().Agencia()), TamanhoAgencia) + titulo.Carteira() +
         ZerosAEsquerda(operacao.size() > 7 ? operacao.substr(operacao.size() - 7) : operacao, 7) +
         titulo.NossoNumero() + CalcularDigitoVerificador(titulo);
}

std::string TBancoPine::MontarCampoCodigoCedente(const TTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

// Fills columns 63 to 89. When the client does not issue the boleto, eleven zeros stand where the
// number and its digit would be.
std::string TBancoPine::DefineCampoNossoNumeroRemessa(const TTitulo& titulo) {
  const std::string numero =
      ClienteEmitePine(Cedente()) ? titulo.NossoNumero() + CalcularDigitoVerificador(titulo) : std::string(11, '0');
  // Ten digits, one check digit and sixteen blanks make the 27 characters of the field.
  return numero + std::string(16, ' ');
}

std::string TBancoPine::DefineTipoEmissaoRemessa(const TTitulo&) const {
  return ClienteEmitePine(Cedente()) ? "D" : "1";
}

// Takes the ten characters of the number and leaves out the digit after them, which
// CalcularDigitoVerificador can work out again.
void TBancoPine::LerNossoNumeroRetorno(std::string_view linha, TTitulo& titulo) {
  titulo.SetNossoNumero(Coluna(linha, 63, 72));
}

// Gives the raw text of one DoBanco column; the form and width set in kDetalhePine shape it
// afterwards. That is why numbers are returned without leading zeros here.
std::string TBancoPine::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  // Gates the three fine fields together: without a positive fine the code, the amount and the
  // days all go out as zero.
  const bool multa = titulo.PercentualMulta > 0;
  const bool multaFixa = titulo.CodigoMulta == TCodigoMulta::cmValorFixo;
  const Date vencimento = titulo.Vencimento();
  switch (static_cast<CampoPine>(campo)) {
    case CampoPine::NossoNumero: return DefineCampoNossoNumeroRemessa(titulo);
    case CampoPine::CodigoMulta: return !multa ? "0" : multaFixa ? "1" : "2";
    // A fixed fine in cents, a rate with four decimals.
    case CampoPine::Multa:
      // Rounding matters because the product of a fraction may fall just under the whole number,
      // and cutting it would lose a unit. A fixed fine of 2.50 gives 250, while a rate of 2.5
      // gives 25000.
      return std::to_string(!multa ? 0 : std::llround(titulo.PercentualMulta * (multaFixa ? 100 : 10000)));
    case CampoPine::DiasMulta:
      // Days between the due date and the fine date: due on the 10th with a fine from the 15th
      // gives 5. A fine without a date gives 0.
      return std::to_string(multa && !titulo.DataMulta.IsZero() ? DiasPine(vencimento, titulo.DataMulta) : 0);
    case CampoPine::Emissao: return DefineTipoEmissaoRemessa(titulo);
    case CampoPine::Movimento:
      for (const auto& l : kPineRemessa)
        if (l.tipo == titulo.OcorrenciaOriginal.Tipo) return std::string(l.codigo);
      // Reached by entries and by every other type kPineRemessa does not list.
      return "01";
    // The document number stands in when no seu número was given, so the column is blank only if
    // both are.
    case CampoPine::SeuNumero: return titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero;
    case CampoPine::NumeroBanco: return std::to_string(BancoBoleto().Numero());
    case CampoPine::Especie: {
      const std::string especie(Apara(titulo.EspecieDoc));
      return CodigoDaEspecie(kPineEspecies, especie, especie);
    }
    case CampoPine::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
    case CampoPine::DataDesconto:
      // A discount date is sent only with a discount above zero; otherwise six zeros fill the
      // column, even if a date was set.
      return titulo.ValorDesconto.Raw() > 0 && !titulo.DataDesconto.IsZero() ? titulo.DataDesconto.Formata("ddmmyy")
                                                                              : "000000";
    // Anything that is not a natural person goes out as "02".
    case CampoPine::Pessoa: return s.Pessoa == TPessoaBoleto::pFisica ? "01" : "02";
    case CampoPine::CEP: return SoDigitos(s.CEP);
    case CampoPine::MensagemOuAvalista:
      // Columns 352 to 391 have two uses. Without instruction 94 they hold the guarantor's name;
      // with it they hold the first message line, or nothing if there are no messages.
      if (!MensagemNoDetalhePine(titulo)) return s.SacadoAvalista.NomeAvalista;
      return titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front();
    case CampoPine::DiasProtesto:
      // Days from the due date to the protest date, or 0 when no protest date is set.
      return std::to_string(!titulo.DataProtesto().IsZero() ? DiasPine(vencimento, titulo.DataProtesto()) : 0);
  }
  // Reached only by a number outside CampoPine, since each of its values has a case above.
  return {};
}

// The message record of the lines the detail does not carry, the guarantor's record (not under Bradesco's
// correspondence) and the NF-e records.
void TBancoPine::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                             std::vector<std::string>& registros) {
  const TSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  // Counts at the moment of the call, so it must be called before its record is pushed. With 3
  // records before and 1 already in the vector it gives 5.
  const auto sequencia = [&] { return static_cast<std::int64_t>(anteriores + registros.size()) + 1; };
  const bool flagMensagem = MensagemNoDetalhePine(titulo);
  // Under instruction 94 the detail already carries line one, so the message record starts at the
  // second line and does not repeat it.
  const std::size_t primeira = flagMensagem ? 1 : 0;
  // No record is written when nothing is left to say: a single message under instruction 94 gives
  // none, while without 94 it gives one.
  if (titulo.Mensagem.size() > primeira) {
    TRegistroCNAB m(400, id);
    m.Constante(1, 2, "20");
    for (std::size_t i = 0; i < 5; ++i) {
      // Five slots of 69 columns follow the record code: 3 to 71, 72 to 140, 141 to 209, 210 to
      // 278 and 279 to 347. The blanks after the loop start right behind them at 348.
      const int de = 3 + static_cast<int>(i) * 69;
      const std::size_t k = primeira + i;
      // Slots without a message are still written, as empty text. Without instruction 94 lines one
      // to five fit; with it lines two to five do and the last slot stays blank. Further lines are
      // not sent.
      m.Abreviado(de, de + 68,
                  k < titulo.Mensagem.size() && (flagMensagem ? i < 4 : true) ? titulo.Mensagem[k] : std::string(),
                  "Mensagem");
    }
    m.Brancos(348, 394).Numero(395, 400, sequencia(), "Sequência do registro");
    registros.push_back(m.Linha());
  }
  const TSacadoAvalista& a = s.SacadoAvalista;
  // A name made only of blanks counts as no guarantor. Under the Bradesco correspondence this
  // record is skipped whatever the name.
  if (!fCorrespondente && !Apara(a.NomeAvalista).empty()) {
    TRegistroCNAB g(400, id);
    // The document and the CEP are stripped to digits before zero filling, as their punctuation
    // would take up columns. The state must belong to kUFsCNAB.
    g.Constante(1, 1, "5")
        .Brancos(2, 121)
        .Constante(122, 123, a.Pessoa == TPessoaBoleto::pFisica ? "01" : "02")
        .Zeros(124, 137, SoDigitos(a.CNPJCPF))
        .Abreviado(138, 177, a.Logradouro + " " + a.Numero + " " + a.Complemento, "Endereço do avalista")
        .Abreviado(178, 189, a.Bairro, "Bairro do avalista")
        .Zeros(190, 197, SoDigitos(a.CEP))
        .Abreviado(198, 212, a.Cidade, "Cidade do avalista")
        .Texto(213, 214, a.UF, "UF do avalista").Dominio(kUFsCNAB)
        .Brancos(215, 394)
        .Numero(395, 400, sequencia(), "Sequência do registro");
    registros.push_back(g.Linha());
  }
  // Takes the number of records so far, without the one that sequencia adds. It must stay after
  // the pushes above so that the message and guarantor records are counted.
  for (auto& nfe : daycoval::RegistrosNFe(titulo, static_cast<int>(anteriores + registros.size())))
    registros.push_back(std::move(nfe));
}

// Compares with 643 itself and not with Numero, which is 237 in the Bradesco class. The fallback
// of -1 can never match.
bool TBancoPine::RetornoDoBanco400(std::string_view header) const {
  return NumeroColuna(header, 77, 79, -1) == 643;
}

void TBancoPine::ArquivoDeOutroBanco() const {
  throw EBoletoException(Componente().NomeArqRetorno + "não é um arquivo de retorno do Banco Pine");
}

// Checks come first and assignments after, so a file with a wrong company code is refused before
// the number, date or beneficiary are changed here.
void TBancoPine::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(TextoColuna(header, 27, 46)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  // The first detail tells the kind of document: type 1 is a CPF, whose 11 digits sit at the right
  // end of the 14-column field (7 to 17). Other types take the whole field, 4 to 17.
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));
  ValidarDadosRetorno({}, {}, documento);
  TCedente& c = Cedente();
  // The code is compared only when the beneficiary is not to be read from the file; in that mode
  // the file's own code replaces the current one below. Both sides are trimmed, so column padding
  // does not cause a mismatch.
  if (!b.LeCedenteRetorno && codigo != Apara(c.CodigoCedente))
    throw EBoletoException("Código da Empresa do arquivo inválido " + codigo + " c:" + c.CodigoCedente);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  b.DataArquivo = DataColuna(header, 95, 100);
  // The kind of person is set in both modes, while document, code and name are taken over only
  // when LeCedenteRetorno is on.
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(documento);
    c.CodigoCedente = codigo;
    c.Nome = nome;
  }
}

// Needs ValorPago and OcorrenciaOriginal already filled in from the columns of kRetorno400Pine:
// the received amount and the reason texts are built on them.
void TBancoPine::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  std::string especie = "OU";
  // Compared as a number, so "02" in the table matches 2. Code 12 gives "DS", and a code without a
  // row leaves the "OU" set above.
  const auto codigoEspecie = NumeroColuna(linha, 174, 175);
  for (const auto& e : kPineEspecies)
    if (NumeroDoTexto(e.codigo).value_or(0) == static_cast<std::uint64_t>(codigoEspecie)) especie = std::string(e.sigla);
  t.EspecieDoc = especie;
  LerNossoNumeroRetorno(linha, t);
  const std::string_view carac = Coluna(linha, 108, 108);
  // Only 1, 2 and 3 have a kind of their own; any other character, a blank included, reads as
  // tcDireta.
  t.CaracTitulo = carac == "1"   ? TCaracTitulo::tcSimples
                  : carac == "2" ? TCaracTitulo::tcVinculada
                  : carac == "3" ? TCaracTitulo::tcCaucionada
                                 : TCaracTitulo::tcDireta;
  // What was received is the amount paid and the interest.
  t.ValorRecebido = Currency::FromRaw(t.ValorPago.Raw() + ValorColuna(linha, 267, 279).Raw());
  // A day of "00" means no credit date, and the title then keeps the one it had.
  if (Coluna(linha, 386, 387) != "00") t.DataCredito = DataColuna(linha, 386, 391);
  const auto ocorrencia = NumeroColuna(linha, 109, 110);
  // The three rejections, the same ones kPineMotivos has lists for. Other occurrences add no
  // reasons.
  if (ocorrencia == 3 || ocorrencia == 15 || ocorrencia == 16) {
    for (int de = 378; de <= 386; de += 2) {
      const auto motivo = NumeroColuna(linha, de, de + 1);
      // An empty pair is passed over without ending the loop, so a reason after a gap is still
      // read.
      if (motivo <= 0) continue;
      // Code and text are added together, so the same index in both lists refers to the same
      // reason. The code keeps its two characters, leading zero included.
      t.MotivoRejeicaoComando.emplace_back(Coluna(linha, de, de + 1));
      t.DescricaoMotivoRejeicaoComando.push_back(
          CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(motivo)));
    }
  }
}

// Runs after the TBancoPine constructor and changes only what differs. The column tables, the
// reasons and the header number "643" stay in force, so the file keeps Pine's layout while Numero
// is 237.
TBancoPineBradesco::TBancoPineBradesco(TBancoBoleto& owner) : TBancoPine(owner) {
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  Nome = "Bradesco";
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 6;
  TamanhoCarteira = 2;
  fCorrespondente = true;
  NumeroCorrespondente = 643;
}

// Works on the wallet of 2 and the number of 11, without the agency that Pine's own digit
// includes.
std::string TBancoPineBradesco::CalcularDigitoVerificador(const TTitulo& titulo) {
  return CalculaDigito(titulo.Carteira() + titulo.NossoNumero(), TFamiliaDigito::A);
}

// Again 25 positions: agency 4, wallet 2, number 11, account 7 and a closing zero. The account
// keeps its last seven characters, "12345678" becoming "2345678", and neither the account digit
// nor the nosso-número digit takes part.
std::string TBancoPineBradesco::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const std::string conta = Cedente().Conta();
  return ZerosAEsquerda(SoDigitos(Cedente().Agencia()), TamanhoAgencia) + titulo.Carteira() + titulo.NossoNumero() +
         ZerosAEsquerda(conta.size() > 7 ? conta.substr(conta.size() - 7) : conta, 7) + "0";
}

std::string TBancoPineBradesco::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Fills the same 27 columns in another order: eleven zeros, thirteen for the number and three
// blanks. Eleven digits plus the check digit make twelve, so one zero goes in front.
std::string TBancoPineBradesco::DefineCampoNossoNumeroRemessa(const TTitulo& titulo) {
  const std::string numero = ClienteEmitePine(Cedente())
                                 ? ZerosAEsquerda(titulo.NossoNumero() + CalcularDigitoVerificador(titulo), 13)
                                 : std::string(13, '0');
  return std::string(11, '0') + numero + "   ";
}

// Replaces Pine's "D" and "1" in column 108 of the shared detail layout.
std::string TBancoPineBradesco::DefineTipoEmissaoRemessa(const TTitulo&) const {
  return ClienteEmitePine(Cedente()) ? "4" : "7";
}

// Two numbers come back: Pine's own at 63 to 72, read by the base, and the correspondent's at 95
// to 105. The end column follows TamanhoMaximoNossoNum, 11 here, so changing that size moves it.
void TBancoPineBradesco::LerNossoNumeroRetorno(std::string_view linha, TTitulo& titulo) {
  TBancoPine::LerNossoNumeroRetorno(linha, titulo);
  titulo.NossoNumeroCorrespondente = TextoColuna(linha, 95, 94 + TamanhoMaximoNossoNum);
}

}  // namespace qv::boleto
