/*
 * Writes Rendimento's CNAB 400 remittance and reads its return, mostly from constant tables that
 * the constructor hands to the inherited engine. A column marked DoBanco stores a CampoRendimento
 * value, which CampoDetalhe400 receives as `campo` and turns into text, so such a column and its
 * case must change together. After a title's detail, RegistrosAposDetalhe400 may append a message
 * record that takes the next sequence number. On the way back, LerHeaderRetorno400 checks the
 * beneficiary or fills it from the file, and LerDetalheRetorno400 adds the reasons. Occurrence
 * types link the tables: the type found for an occurrence code selects the list its reasons are
 * read from.
 */
#include "bankslips/bancos/BancoRendimento.h"

#include "bankslips/RegrasConta.h"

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
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The types given here are the keys of kMotivosRendimento: code 15 yields
// toRetornoLiquidadoEmCartorio and code 16 toRetornoBaixadoFrancoPagamento, and each has its own
// list of reasons. Changing a type in this table without changing the group cuts the occurrence
// off from its reasons.
constexpr auto kOcorrenciasRendimento = OcorrenciasComuns240(
    {2, 3, 13, 14},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, T::toRetornoLiquidadoParcialmente, ""},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixa por ter sido liquidado"},
        {11, T::toRetornoTituloEmSer, ""},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Baixa Rejeitada"},
        {16, T::toRetornoBaixadoFrancoPagamento, "16-Instrução Rejeitada"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {40, T::toRetornoBaixaPorProtesto, "40-Tarifa de Entrada (debitada na Liquidação) "},
        {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
        {42, T::toRetornoRetiradoDeCartorio, ""},
        {43, T::toRetornoDespesasProtesto, "43-Baixado por ter sido protestado"},
    });

// Used for writing columns 109-110 of the detail. CodOcorrenciaToTipoRemessa reads codes back
// through the next table instead, so an entry added here is not recognised there until it is added
// to both.
constexpr auto kMovimentosRendimento = MovimentosComuns(
    {
        {3, T::toRemessaProtestoFinsFalimentares},
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {20, T::toRemessaAlterarValorTitulo},
        {23, T::toRemessaTransferenciaCarteira},
        {24, T::toRemessaDevTransferenciaCarteira},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The codes a remittance reads back as: not the same list as those it writes.
constexpr auto kCodigosRemessaRendimento = MovimentosComuns(
    {
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {10, T::toRemessaNaoProtestar},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {47, T::toRemessaAlterarValorTitulo},
    });

// Reason codes have meaning only within their occurrence, so the three lists cannot be merged:
// "20" is a non-numeric IOF for a refused entry, but a free field not given in
// kRendimentoBaixadoFrancoPagamento.
constexpr TLinhaMotivo kRendimentoRegistroRecusado[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04-Sigla do Estado inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06-Código do Banco inválido"},
    {"08", "08-Nome do sacado não informado"},
    {"10", "10-Logradouro não informado "},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Valor de IOF não numérico"},
    {"21", "21-Movimento para título não cadastrado no sistema"},
    {"22", "22-Valor de desconto + abatimento maior que o valor do título"},
    {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "26-Espécie de documento inválida"},
    {"27", "27-Data de emissão do título inválida"},
    {"28", "28-Seu número não informado"},
    {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30-Valor do título não numérico ou inválido"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39-Valor de abatimento não numérico"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "43-Título enviado em duplicidade nesse movimento"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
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
constexpr TLinhaMotivo kRendimentoLiquidadoEmCartorio[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};
constexpr TLinhaMotivo kRendimentoBaixadoFrancoPagamento[] = {
    {"04", "04-Data de vencimento não numérica ou inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre não informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixado ou liquidado"},
    {"26", "26-Espécie de documento inválida "},
    {"27", "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de carteira ativa"},
    {"30", "30-Existe instrução de não protestar, ativa para o título"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado – Instrução não permitida para a carteira"},
    {"38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "44-Título zerado ou em branco; ou não numérico na remessa "},
    {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "53-Prazo de vencimento do título excede ao da contratação"},
    {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"99", "99-Ocorrência desconhecida na remessa"},
};

// Joins each list to the type that kOcorrenciasRendimento gives. Reason "05" under occurrence 15
// is a write-off asked for a title already written off or paid; under occurrence 16 it is an
// invalid due date.
const TGrupoMotivos kMotivosRendimento[] = {
    {{T::toRetornoRegistroRecusado}, kRendimentoRegistroRecusado},
    {{T::toRetornoLiquidadoEmCartorio}, kRendimentoLiquidadoEmCartorio},
    {{T::toRetornoBaixadoFrancoPagamento}, kRendimentoBaixadoFrancoPagamento},
};

constexpr TLinhaEspecie kEspeciesRendimento[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                      {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

// Both layouts share one occurrence table, so an edit to it changes how CNAB 240 and CNAB 400
// returns are read alike.
constexpr TOcorrenciasRetorno kRetornoRendimento{
    .c240 = {.tabelas = {kOcorrenciasRendimento}},
    .c400 = {.tabelas = {kOcorrenciasRendimento}}};

// With soDosGrupos set, an occurrence outside the three groups yields no reasons.
constexpr TMotivosRetorno kMotivosRetornoRendimento{
    .grupos = kMotivosRendimento,
    .larguraOutros = 3,
    .soDosGrupos = true};

// The beneficiary's code fills fourteen columns with zeros on the left. LerHeaderRetorno400 pads
// the configured code to the same fourteen before comparing it with the return, so the two widths
// must stay equal.
constexpr TColunaHeader400 kHeader400Rendimento[] = {
    {27, 40, TDadoHeader400::CodigoCedente, TFormaColuna::Zeros},
    {41, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 394, TDadoHeader400::Brancos},
};

// The fields of the detail record only Rendimento's layout says.
enum class CampoRendimento { Pessoa, Multa, Caracteristica, Movimento, Especie, DiasProtesto };
// Lets the column table hold the enumerator in its integer member without a cast in each row;
// CampoDetalhe400 casts it back.
constexpr int operator+(CampoRendimento c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Rendimento's CNAB 400 remittance; its sequence takes seven columns.
constexpr TColunaDetalhe400 kDetalheRendimento[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Texto, {}, +CampoRendimento::Pessoa},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 31, D::CodigoCedente, F::Zeros},
    {32, 37, D::Brancos},
    // The company's identification of the title, which the return hands back: its seu número (the document
    // number of a title without one).
    {38, 62, D::SeuNumeroOuDocumento},
    {63, 73, D::Zeros},
    {74, 89, D::Brancos},
    {90, 90, D::IndicadorMulta},
    {91, 103, D::DoBanco, F::Numero, "PercentualMulta", +CampoRendimento::Multa},
    {104, 105, D::Constante, F::Texto, "01"},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoRendimento::Caracteristica},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoRendimento::Movimento},
    {111, 119, D::NumeroDocumento},
    {120, 120, D::Brancos},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "633"},
    {143, 147, D::Zeros},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoRendimento::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::Constante, F::Texto, "0000"},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoRendimento::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::SacadoCEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 391, D::Brancos},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoRendimento::DiasProtesto},
    {394, 400, D::Sequencia},
};

using R = TCampoRetorno400;
// The return detail: Bradesco's columns but for the other expenses, which Rendimento's detail does not give.
constexpr TColunaRetorno400 kRetorno400Rendimento[] = {
    {38, 62, R::SeuNumero},           {117, 126, R::NumeroDocumento},   {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},        {153, 165, R::ValorDocumento},    {215, 227, R::ValorIOF},
    {228, 240, R::ValorAbatimento},   {241, 253, R::ValorDesconto},     {254, 266, R::ValorRecebido},
    {267, 279, R::ValorMoraJuros},    {280, 292, R::ValorOutrosCreditos}, {176, 188, R::ValorDespesaCobranca},
    {296, 301, R::DataCredito},       {63, 71, R::NossoNumero},         {108, 108, R::Carteira},
    {109, 110, R::Ocorrencia},
};

}  // namespace

// The base constructor runs first, and the assignments here then replace what it set. The reason
// and occurrence tables are kept by address, so they must outlive the bank object, as these
// namespace constants do.
TBancoRendimento::TBancoRendimento(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  ColunasRetorno400 = kRetorno400Rendimento;
  EspacoAposNomeArquivoRetorno = true;
  ColunasHeader400 = kHeader400Rendimento;
  MotivosDoRetorno = &kMotivosRetornoRendimento;
  OcorrenciasRetorno = &kRetornoRendimento;
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  // Turns away the CNAB 240 remittance; the CNAB 240 occurrence table above is still set for
  // returns.
  LayoutsRecusados.remessa240 = true;
  Digito = 2;
  Nome = "RENDIMENTO";
  Numero = 633;
  TamanhoMaximoNossoNum = 11;
  // These widths are also offsets in LerHeaderRetorno400: an agency of 4 is read at 27-30 and an
  // account of 7 at 31-37. Changing either one moves what is read from the return's header.
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  // Weights 2 to 7 over the wallet and the nosso número, as Bradesco's.
  ModuloMultiplicadorFinal = 7;
  ColunasDetalhe400 = kDetalheRendimento;
}

// Bradesco's shared routine composes the field. The agency's width is handed over explicitly, so
// it follows TamanhoAgencia, while the other parts go in as the beneficiary and the title hold
// them.
std::string TBancoRendimento::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

// Supplies the text of the DoBanco columns of kDetalheRendimento. The table then fits it to the
// column, so numbers are returned here as plain digits without padding.
std::string TBancoRendimento::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoRendimento>(campo)) {
    case CampoRendimento::Pessoa:
      return titulo.Sacado.Pessoa == TPessoaBoleto::pFisica     ? "01"
             : titulo.Sacado.Pessoa == TPessoaBoleto::pJuridica ? "02"
                                                               : "04";
    // The column holds the rate with four decimals and no separator: 2.5 becomes 25000. Rounding,
    // rather than cutting, keeps a rate that binary floating point stores slightly low from losing
    // its last unit.
    case CampoRendimento::Multa: return std::to_string(std::llround(bradesco::MultaPercentual(titulo) * 10000));
    case CampoRendimento::Caracteristica:
      // Accepts the same two kinds of collection that RegrasConta allows, simple and linked, and
      // refuses a title of another kind, so the two methods must be kept in step.
      return bradesco::CaracteristicaSimplesOuVinculada(titulo, IdentificaTitulo(&titulo), "Rendimento");
    // The movement follows the occurrence set on the title, so the same title gives a different
    // code here when it is sent again to be changed or written off.
    case CampoRendimento::Movimento: return CodigoDoMovimento(kMovimentosRendimento, titulo.OcorrenciaOriginal.Tipo);
    case CampoRendimento::Especie:
      return CodigoDaEspecie(kEspeciesRendimento, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    case CampoRendimento::DiasProtesto: {
      // Days are counted from the due date to the protest date as a difference of serial day
      // numbers: a protest five days after the due date gives "5". An empty protest date, or one
      // on or before the due date, gives "0" instead of a negative count. The column has two
      // places.
      const Date protesto = titulo.DataProtesto();
      return std::to_string(!protesto.IsZero() && protesto > titulo.Vencimento()
                                ? protesto.Serial() - titulo.Vencimento().Serial()
                                : 0);
    }
  }
  return {};
}

void TBancoRendimento::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                   std::vector<std::string>& registros) {
  // The record starts at the second message, index 1, so a title with no message or just one gets
  // no record at all.
  if (titulo.Mensagem.size() <= 1) return;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  m.Constante(1, 2, "20");
  // Each message takes 80 columns: index 1 goes to 3-82, index 2 to 83-162, index 3 to 163-242 and
  // index 4 to 243-322. An index past the end of the list passes an empty text, which keeps the
  // record at its full length whatever the number of messages; a sixth message and later ones are
  // not written.
  for (std::size_t i = 1; i <= 4; ++i)
    m.Abreviado(3 + static_cast<int>(i - 1) * 80, 82 + static_cast<int>(i - 1) * 80,
                i < titulo.Mensagem.size() ? std::string_view(titulo.Mensagem[i]) : std::string_view(), "Mensagem");
  // The number counts the records before this title plus those already gathered for it. With one
  // earlier record and this title's detail in the list, the message record is 3. It must be
  // computed before the push below, which changes the size.
  m.Brancos(323, 394).Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1,
                             "Sequência do registro");
  registros.push_back(m.Linha());
}

void TBancoRendimento::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  // The agency and the account are not separate fields: they are cut out of this same company
  // code, from its first four and its next seven columns.
  const std::string codigo(Apara(Coluna(header, 27, 46)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 27, 26 + TamanhoAgencia)));
  const std::string conta(Apara(Coluna(header, 31, 30 + TamanhoConta)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  b.DataArquivo = DataColuna(header, 95, 100);
  // The kind comes from the first detail, not from the header. A CPF has eleven digits and sits
  // right-aligned in the fourteen columns, hence 7-17; reading from 4 would put three filler
  // digits before it. Any kind other than 1 is read as a CNPJ.
  const bool cpf = NumeroColuna(primeiro, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(primeiro, 7, 17) : Coluna(primeiro, 4, 17));
  TCedente& c = Cedente();
  // The check is made before the beneficiary is touched, so a file of another company leaves it as
  // it was, though the file's number and date are already stored. A configured code of "123" is
  // compared as "00000000000123". When the beneficiary is to be read from the file there is
  // nothing to compare with, and the check is skipped.
  if (!b.LeCedenteRetorno && codigo != ZerosAEsquerda(c.CodigoCedente, 14))
    throw EBoletoException("Código da Empresa do arquivo inválido.");
  // Set in both modes, unlike the fields below, which change just when LeCedenteRetorno is on.
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    c.SetCNPJCPF(documento);
    c.CodigoCedente = codigo;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.SetConta(conta);
  }
}

// Works on a title whose columns have already been read through kRetorno400Rendimento: the
// document number trimmed here is the one taken from 117-126. The occurrence must also be set by
// then, since the reasons are chosen by its type.
void TBancoRendimento::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  bradesco::LerMotivoRetorno400(*this, t, linha, 378, 385);
  t.NumeroDocumento = std::string(Apara(t.NumeroDocumento));
}

// Reads through the list made for this direction, not through the one CampoDetalhe400 writes with.
TTipoOcorrencia TBancoRendimento::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kCodigosRemessaRendimento, codigo);
}

// The layout flag is ignored: the same rules hold for both layouts.
const TRegrasConta& TBancoRendimento::RegrasConta(bool) const { return RegrasContaSimplesOuVinculada(); }

}  // namespace qv::boleto
