/*
 * Writes CNAB 400 remittances and reads CNAB 400 and 240 returns for bank 099, on top of the
 * Bradesco-style base class. The constructor plugs in the column, occurrence and reason tables,
 * and the overrides supply what a table can't express. The shared logic sits in free functions of
 * the uniprime namespace, which take the bank, its own code rows or a TLeitura400 as arguments so
 * that similar banks can call them too. When a return is read, LeCedenteRetorno decides whether
 * the beneficiary is checked against the file or filled from it.
 */
#include "bankslips/bancos/BancoUniprime.h"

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
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Bradesco's return occurrences, but for the wording of one CNAB 240 row, read before them.
constexpr TLinhaOcorrencia kOcorrencias240Uniprime[] = {
    {43, T::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
};

// Row 20 serves writing only: TipoRemessa answers code 20 before it searches this table.
constexpr auto kMovimentosUniprime = MovimentosComuns(
    {
        {3, T::toRemessaProtestoFinsFalimentares},
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {20, T::toRemessaAlterarValorTitulo},
        {23, T::toRemessaTransferenciaCarteira},
        {24, T::toRemessaDevTransferenciaCarteira},
        {31, T::toRemessaOutrasOcorrencias},
    });

// Kept apart from kMovimentosUniprime because they are passed as the bank's own rows; another bank
// calling CodigoRemessa and TipoRemessa passes its own instead.
constexpr TLinhaMovimento kCancelamentosUniprime[] = {
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
};

// Codes read back from a remittance that the bank's writer never gives (20 reads as a registration).
constexpr TLinhaMovimento kMovimentosLidos[] = {
    {22, T::toRemessaTransfCessaoCreditoIDProd10},
    {68, T::toRemessaAcertarRateioCredito},
    {69, T::toRemessaCancelarRateioCredito},
};

// Where Uniprime words its reasons apart from the shared table.
constexpr TLinhaMotivo kBaixaRejeitadaUniprime[] = {{"42", "42-Código para baixa/devolução inválido"}};
constexpr TLinhaMotivo kComandoRecusadoUniprime[] = {{"28", "28-Código de desconto inválido"}};
constexpr TLinhaMotivo kTarifasUniprime[] = {{"13", "13-Tarifa título pago no Uniprime"},
                                             {"110", "110-Tarifa reg/pagto Uniprime"}};
// A reason number has a meaning only together with its occurrence, so each rewording is tied to
// one kind: "28" is reworded for a refused command and for nothing else.
const TGrupoMotivos kMotivosUniprime[] = {
    {{T::toRetornoBaixaRejeitada}, kBaixaRejeitadaUniprime},
    {{T::toRetornoComandoRecusado}, kComandoRecusadoUniprime},
    {{T::toRetornoDebitoTarifas}, kTarifasUniprime},
};

// The catch-all row is keyed by the word "Outros", so a title's species has to carry that word to
// match it.
constexpr TLinhaEspecie kEspeciesUniprime[] = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"}, {"CS", "04"},
                                                 {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                                 {"Outros", "99"}};

// Reads the six columns starting at `de` (95 reads 95-100) and leaves `destino` as it was when
// they hold no date, so a blank field can't wipe a date already there.
void DataSeHouver(std::string_view linha, int de, Date& destino) {
  const Date d = DataColuna(linha, de, de + 5);
  if (!d.IsZero()) destino = d;
}

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: Bradesco's amounts and dates, an 11-digit nosso número at 071-081 and the
// wallet at 022-024.
constexpr TColunaRetorno400 kRetorno400Uniprime[] = {
    {109, 110, R::Ocorrencia},          {38, 62, R::SeuNumero},           {117, 126, R::NumeroDocumento},
    {111, 116, R::DataOcorrencia},      {147, 152, R::Vencimento},        {153, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},            {228, 240, R::ValorAbatimento},   {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},       {267, 279, R::ValorMoraJuros},    {280, 292, R::ValorOutrosCreditos},
    {176, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {296, 301, R::DataCredito},
    {71, 81, R::NossoNumero},           {22, 24, R::Carteira},
};

constexpr TMotivosRetorno kMotivosRetornoUniprime{.grupos = kMotivosUniprime,
                                                  .tabela400 = CodMotivoRejeicaoToDescricao400};

// Detail columns whose value the bank works out itself. The number stored in a DoBanco row comes
// back as `campo` in CampoDetalhe400, so a new enumerator needs both a row and a case there.
enum class CampoUniprime { Especie, Instrucoes };
// Lets a table row hold the enumerator as the plain int it expects.
constexpr int operator+(CampoUniprime c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Uniprime's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheUniprime[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero},
    {30, 36, D::Conta, F::Numero},
    // The account digit takes exactly its column: an empty one is a zero.
    {37, 37, D::ContaDigitoOuZero},
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "000"},
    {66, 66, D::IndicadorMulta},
    {67, 70, D::PercentualMulta},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::CarteiraEnvio},
    {94, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "2"},
    {107, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Zeros},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoUniprime::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoUniprime::Instrucoes},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEnderecoBairroCidadeUF},
    {315, 326, D::Brancos},
    {327, 334, D::SacadoCEP},
    {335, 394, D::Mensagem1},
    {395, 400, D::Sequencia},
};

}  // namespace

TUniprime::TUniprime(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  // The base keeps only the address, so the table must outlive the bank object; being at namespace
  // scope, it does.
  MotivosDoRetorno = &kMotivosRetornoUniprime;
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  // Text, because the leading zero counts here; the number 99 below would lose it.
  NumeroHeader400 = "099";
  NomeHeader400 = "UNIPRIME";
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  // Only the CNAB 240 remittance is refused. Returns in that layout are still read, through the
  // segment T and U columns set next.
  LayoutsRecusados.remessa240 = true;
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  Numero = 99;
  Digito = 10;
  Nome = "Uniprime";
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
  CodParametroMovimento = "MX";
  ColunasDetalhe400 = kDetalheUniprime;
  MensagemDetalhe400 = true;
  ColunasRetorno400 = kRetorno400Uniprime;
}

std::string TUniprime::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

TNossoNumeroRemessa uniprime::NossoNumeroRemessa(TBancoClass& banco, TResponEmissao emissao,
                                                 const TTitulo& titulo) {
  TNossoNumeroRemessa r;
  // Reducing to digits and then to a number makes an empty nosso número and one of zeros count
  // alike as not numbered yet. Both conditions are needed: when the bank is not the issuer, a zero
  // number goes on to the ordinary path below.
  if (emissao == TResponEmissao::tbBancoEmite && NumeroOuZero(SoDigitos(titulo.NossoNumero())) == 0) {
    r.numero = std::string(11, '0');
    r.digito = "0";
    return r;
  }
  r.numero = titulo.NossoNumero();
  // The digit is text because modulo 11 can yield "P". An empty number skips the calculation and
  // takes "0".
  r.digito = titulo.NossoNumero().empty() ? "0" : banco.CalcularDigitoVerificador(titulo);
  return r;
}

TNossoNumeroRemessa TUniprime::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  return uniprime::NossoNumeroRemessa(*this, Cedente().ResponEmissao, titulo);
}

std::string TUniprime::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  // The callback fills the part of the message record that is left to the bank, here 38 blanks at
  // 322-359.
  return MontarRegistroMensagem400(titulo, nrRegistro, [](TRegistroCNAB& r) { r.Brancos(322, 359); });
}

std::string TUniprime::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoUniprime>(campo)) {
    case CampoUniprime::Especie: return CodigoDaEspecie(kEspeciesUniprime, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    case CampoUniprime::Instrucoes:
      // The instructions depend on the movement being sent, so its remittance code is worked out
      // first and passed along.
      return bradesco::InstrucoesCNAB400(titulo, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo));
  }
  return {};
}

std::span<const TColunaRetorno400> uniprime::ColunasRetorno400() { return kRetorno400Uniprime; }

void uniprime::LerHeaderRetorno400(TBancoClass& banco, TMotorBoleto& b, std::string_view header,
                                   std::string_view primeiroDetalhe, const TLeitura400& leitura) {
  // Column numbers are 1-based and include both ends: 27 to 46 is a 20-character company code.
  const std::string codigo(Apara(Coluna(header, 27, 46)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string_view d = primeiroDetalhe;
  // The widths come from the bank: a start of 26 and a four-digit agency read 26-29, and a
  // seven-digit account reads 30-36, just before its digit at 37.
  const std::string agencia(Apara(Coluna(d, leitura.colunaAgencia, leitura.colunaAgencia + banco.TamanhoAgencia - 1)));
  const std::string conta(Apara(Coluna(d, 30, 29 + banco.TamanhoConta)));
  const std::string digito(Coluna(d, 37, 37));
  const auto inscricao = NumeroColuna(d, 2, 3);
  // The document field is 14 columns wide, 4-17. For type 11, taken as an individual, only the 11
  // digits of the CPF at its right end are read.
  const std::string documento(inscricao == 11 ? Coluna(d, 7, 17) : Coluna(d, 4, 17));
  banco.ValidarDadosRetorno(agencia, conta);
  TCedente& c = b.Cedente();
  // The expected code is padded to the field's 20 digits before comparing, so "4567" matches
  // sixteen zeros followed by 4567. The check comes before the assignments below, so a file of
  // another company changes none of them.
  if (!b.LeCedenteRetorno && codigo != ZerosAEsquerda(leitura.empresa, 20))
    throw EBoletoException("Código da Empresa do arquivo inválido");
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  DataSeHouver(header, 95, b.DataArquivo);
  DataSeHouver(header, 380, b.DataCreditoLanc);
  // Set in both modes, unlike the fields below, which change only when the beneficiary is read
  // from the file.
  c.TipoInscricao = inscricao == 11 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    try {
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
      // A document the setter refuses leaves the one the beneficiary has.
    }
    // The code is stored with the zeros it has in the header; padding it to 20 again for a later
    // check gives the same text.
    if (leitura.assumeCodigo) c.CodigoCedente = codigo;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = digito;
  }
}

void uniprime::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) {
  // Works from the line alone and touches no title, so a line that raises here leaves nothing half
  // filled. The message quotes the offending columns to help find them in the file.
  if (!NumeroDoTexto(Coluna(linha, 109, 110)))
    throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: ocorrência não numérica: \"" +
                               std::string(Coluna(linha, 109, 110)) + "\"");
  ConfereMotivos400(linha, numeroLinha);
}

void TUniprime::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  // The agency is read from column 26. The code is copied into the TLeitura400 before the reader
  // may replace it in the beneficiary.
  uniprime::LerHeaderRetorno400(*this, Componente(), header, primeiroDetalhe, {26, Cedente().CodigoCedente, true});
}

void TUniprime::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  uniprime::ConfereDetalheRetorno400(linha, numeroLinha);
}

void TUniprime::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Only the reasons are read here; amounts, dates and numbers are described by the
  // kRetorno400Uniprime columns.
  LerMotivos400(t, linha, *this);
}

void TUniprime::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  if (const Date d = DataColuna(header, 144, 151); !d.IsZero()) b.DataArquivo = d;
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string documento = SoDigitos(Coluna(header, 19, 32));
  TCedente& c = Cedente();
  // Both sides are reduced to digits, so punctuation in the stored document doesn't cause a
  // mismatch.
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EBoletoException("CNPJ\\CPF do arquivo inválido");
  if (b.LeCedenteRetorno) {
    c.Nome = Apara(TextoColuna(header, 73, 102));
    c.SetCNPJCPF(documento);
    c.Convenio = Apara(Coluna(header, 33, 52));
  }
  c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TUniprime::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  t.SetNossoNumero(Coluna(linha, 38, 48));
  // Five two-character reasons fill 214-223: "0328" followed by blanks gives "03" and "28". Blank
  // pairs are skipped rather than ending the loop, so a reason after a gap is still found.
  for (int de = 214; de <= 222; de += 2) {
    const std::string motivo(Apara(Coluna(linha, de, de + 1)));
    if (motivo.empty()) continue;
    t.MotivoRejeicaoComando.push_back(motivo);
    // The wording depends on the title's occurrence, which must therefore be set before this
    // segment's reasons are read. Code and description are pushed together, so equal positions in
    // the two lists belong to the same reason.
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroColuna(linha, de, de + 1))));
  }
}

const std::span<const TLinhaEspecie> uniprime::kEspecies = kEspeciesUniprime;

// The order of the tables matters: the Uniprime row for 43 stands before Bradesco's so that its
// wording is the one found. The CNAB 400 list has no rows of its own.
const TOcorrenciasRetorno uniprime::kOcorrenciasRetorno{
    .c240 = {.tabelas = {kOcorrencias240Uniprime, bradesco::kOcorrencias240, bradesco::kOcorrenciasComuns}},
    .c400 = {.tabelas = {bradesco::kOcorrencias400, bradesco::kOcorrenciasComuns}}};

std::string uniprime::CodigoRemessa(TTipoOcorrencia tipo, std::span<const TLinhaMovimento> proprios) {
  // No row writes "01": it is the code of a kind neither table has.
  const std::string codigo = CodigoDoMovimento(proprios, tipo);
  // "01" therefore means "not found here, try the shared table". Cancelling a protest instruction
  // gives "19" at once; changing the face value gives "01" from the bank's rows and then "20" from
  // the shared ones. A registration ends as "01" either way.
  return codigo != "01" ? codigo : CodigoDoMovimento(kMovimentosUniprime, tipo);
}

TTipoOcorrencia uniprime::TipoRemessa(int codigo, std::span<const TLinhaMovimento> proprios) {
  // Must come before the search, since the shared table has a row for 20 that would give another
  // kind.
  if (codigo == 20) return T::toRemessaRegistrar;
  // The first table that knows the code wins, with toRemessaRegistrar taken as a miss: 19 is found
  // in Uniprime's own rows, 68 in kMovimentosLidos and 31 in the shared table. A code found
  // nowhere is read as a registration.
  for (const auto tabela : {proprios, std::span<const TLinhaMovimento>(kMovimentosLidos),
                            std::span<const TLinhaMovimento>(kMovimentosUniprime)}) {
    const TTipoOcorrencia tipo = TipoDoMovimento(tabela, codigo);
    if (tipo != T::toRemessaRegistrar) return tipo;
  }
  return T::toRemessaRegistrar;
}

// Passes the same rows as TipoOcorrenciaToCodRemessa, so 18 and 19 read back as the kinds they
// were written for; keep the two calls in step.
TTipoOcorrencia TUniprime::CodOcorrenciaToTipoRemessa(int codigo) const {
  return uniprime::TipoRemessa(codigo, kCancelamentosUniprime);
}

std::string TUniprime::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return uniprime::CodigoRemessa(tipo, kCancelamentosUniprime);
}

}  // namespace qv::boleto
