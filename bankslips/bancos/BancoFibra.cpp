/*
 * Turns a title into Banco Fibra's slip fields and CNAB 400 records, and reads the bank's return
 * back into it. The constructor hands the column, occurrence and movement tables to TBancoClass,
 * and detail columns marked DoBanco get their value from CampoDetalhe400. A wallet has a slip form
 * and a remittance form; the check digit is computed over the slip form, so barcode and printed
 * number agree. RegistrosAposDetalhe400 adds the invoice records and then the guarantor's,
 * numbering them from the records already gathered.
 */
#include "bankslips/bancos/BancoFibra.h"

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

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Its return occurrences, each read in its own words (a code with none reads as nothing); those it words as every
// bank does stand as the shared rows.
constexpr auto kOcorrenciasFibra = OcorrenciasComuns240(
    {2, 3, 6, 8, 12, 13, 14},
    {
        {4, T::toRetornoAlteracaoDadosNovaEntrada, ""},
        {5, T::toRetornoAlteracaoDadosBaixa, "05-Campo Livre Alterado"},
        {7, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
        {9, T::toRetornoBaixaSimples, "09-Baixa Automática"},
        {10, T::toRetornoBaixadoViaArquivo, "10-Baixa por ter sido liquidado"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {17, T::toRetornoAlteracaoDadosRejeitados, ""},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instrução de sustação de protesto"},
        {21, T::toRetornoConfInstrucaoNaoProtestar, ""},
        {23, T::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, T::toRetornoBaixaPorProtesto, ""},
        {35, T::toRetornoAlegacaoDoSacado, ""},
        {36, T::toRetornoCustasEdital, ""},
        {37, T::toRetornoCustasSustacaoJudicial, ""},
        {38, T::toRetornoSustadoJudicial, ""},
        {65, T::toRetornoChequePendenteCompensacao, ""},
        {69, T::toRetornoChequeDevolvido, ""},
        {71, T::toRetornoEstornoProtesto, ""},
        {72, T::toRetornoBaixaAutomatica, ""},
        {74, T::toRetornoConfirmacaoCancelamentoBaixaAutomatica, ""},
        {75, T::toRetornoLiquidadoParcialmente, ""},
        {90, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, ""},
        {95, T::toRetornoAlteracaoUsoCedente, ""},
        {96, T::toRetornoTarifaExtratoPosicao, "96-Tarifa Sobre Instruções - Mês Anterior"},
        {97, T::toRetornoCustasSustacao, "97-Tarifa de Baixas - Mês Anterior"},
        {98, T::toRetornoTarifaInstrucao, "98-Tarifa de Entradas - Mês Anterior"},
        {99, T::toRetornoCustasProtesto, "99-Custas de protesto - Mês Anterior"},
    });

// One table for both layouts; a kind of no row has no code.
constexpr TOcorrenciasRetorno kRetornoFibra{
    .c240 = {.tabelas = {kOcorrenciasFibra}}, .c400 = {.tabelas = {kOcorrenciasFibra}}, .codigoPadrao = ""};

// TipoOcorrenciaToCodRemessa searches these rows from kind to code, and the base class gets them
// as MovimentosRemessa, so a changed row affects both uses. A kind with no row is written as 01.
constexpr TLinhaMovimento kFibraRemessa[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {9, T::toRemessaProtestar},
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
};

constexpr TLinhaEspecie kFibraEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
                                           {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};

// The fields of the detail record only Fibra's layout says.
enum class CampoFibra { TipoMulta, DiasMulta, Carteira };
constexpr int operator+(CampoFibra c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Fibra's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheFibra[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::TipoInscricaoCedente, F::Zeros},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::CodigoCedente},
    {38, 62, D::NumeroDocumento},
    {63, 73, D::NossoNumeroComDigito},
    {74, 86, D::Zeros},
    {87, 89, D::Brancos},
    {90, 90, D::DoBanco, F::Texto, {}, +CampoFibra::TipoMulta},
    {91, 103, D::PercentualMultaSeHouver},
    {104, 105, D::DoBanco, F::Numero, "Dias da multa", +CampoFibra::DiasMulta},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoFibra::Carteira},
    {109, 110, D::Movimento},
    {111, 120, D::SeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "224"},
    {143, 147, D::Zeros},
    // A species of another length than two is blank-filled or cut to its columns.
    {148, 149, D::EspecieDoc},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::SacadoNome},
    {265, 274, D::Brancos},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::SacadoCEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 391, D::Brancos},
    {392, 393, D::DiasDeProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

using R = TCampoRetorno400;

// The detail of Fibra's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Fibra[] = {
    {38, 62, R::SeuNumero},       {63, 72, R::NossoNumero},          {90, 91, R::Ocorrencia},
    {111, 116, R::DataOcorrencia}, {117, 126, R::NumeroDocumento},   {147, 152, R::Vencimento},
    {153, 165, R::ValorDocumento}, {166, 168, R::LiquidacaoBanco},    {169, 172, R::LiquidacaoAgencia},
    {176, 188, R::ValorDespesaCobranca}, {215, 227, R::ValorIOF},    {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},  {254, 266, R::ValorRecebido},      {254, 266, R::ValorPago},
    {267, 279, R::ValorMoraJuros}, {386, 391, R::DataCredito},
};

}  // namespace

// A missing invoice still fills its slot: 15 blanks for the text at 1-15 and 65 zeros for value,
// date and key at 16-80, so the record around it keeps its width.
std::string fibra::BlocoNFe(const TDadosNFeBoleto* nota) {
  if (!nota) return std::string(15, ' ') + std::string(65, '0');
  TRegistroCNAB r(80, nota->NumNFe);
  // A key of another length is zero-filled or cut to its 44 columns.
  r.Texto(1, 15, nota->NumNFe)
      .Valor(16, 28, nota->ValorNFe, "ValorNFe")
      .Data(29, 36, nota->EmissaoNFe, "ddmmyyyy")
      .Zeros(37, 80, nota->ChaveNFe);
  return r.Linha();
}

// Takes the sequence by value, so the caller must count the returned records to go on numbering.
// Four invoices after sequence 2 give two records, numbered 3 and 4, the second with one invoice
// and two empty slots; a title without invoices gives an empty list.
std::vector<std::string> fibra::RegistrosNFe(const TTitulo& titulo, std::string_view id, std::int64_t sequencia) {
  std::vector<std::string> registros;
  const auto& notas = titulo.ListaDadosNFe;
  for (std::size_t i = 0; i < notas.size(); i += 3) {
    TRegistroCNAB n(400, id);
    n.Constante(1, 1, "4");
    for (std::size_t k = 0; k < 3; ++k) {
      // Slots start at columns 2, 82 and 162, right after the record type; the third ends at 241,
      // which is why the blanks begin at 242.
      const int de = 2 + static_cast<int>(k) * 80;
      n.Texto(de, de + 79, BlocoNFe(i + k < notas.size() ? &notas[i + k] : nullptr));
    }
    n.Brancos(242, 394).Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(n.Linha());
  }
  return registros;
}

TBancoFibra::TBancoFibra(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeader400 = daycoval::kColunasHeader400;
  ColunasDetalhe400 = kDetalheFibra;
  ColunasRetorno400 = kRetorno400Fibra;
  OcorrenciasRetorno = &kRetornoFibra;
  MovimentosRemessa = kFibraRemessa;
  LayoutsRecusados.remessa240 = true;
  MensagemLayoutRecusado = "Não implementado CNAB240";
  Digito = 0;
  Nome = "FIBRA";
  Numero = 224;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 9;
  TamanhoCarteira = 3;
  LayoutVersaoArquivo = 22;
  LayoutVersaoLote = 0;
  OrientacoesBanco.push_back("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
}

std::string TBancoFibra::GetLocalPagamento() const { return "Pagável em toda rede bancária"; }

// Reads the remainder left in the calculator by its last run, so it has to be called right after
// the calculation it describes, before another one overwrites it. Remainder 1 gives the letter P.
std::string TBancoFibra::ConverterDigitoModuloFinal() const {
  return BancoBoleto().BancoClass().Modulo().ModuloFinal == 1 ? "P" : TBancoClass::ConverterDigitoModuloFinal();
}

// D becomes 110, a wallet whose number is 6 becomes 121, and other text passes unchanged. A wallet
// already given as 110 or 121 stays the same, so the conversion can be repeated.
std::string TBancoFibra::DefineCarteiraBoleto(const TTitulo& titulo) {
  if (titulo.Carteira() == "D") return "110";
  // The title holds a numeric wallet zero-filled to three digits: wallet 6 is "006" there.
  if (NumeroDoTexto(titulo.Carteira()) == 6u) return "121";
  return titulo.Carteira();
}

// The way back from the slip numbers: 110 gives D and 121 gives 6. Text that is not a number
// counts as 0 and falls to the default, so a wallet already held as D is returned as it is.
std::string TBancoFibra::DefineCarteiraRemessa(const TTitulo& titulo) {
  switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
    case 110: return "D";
    case 121: return "6";
    default: return titulo.Carteira();
  }
}

// The digit covers 17 digits. Agency 1, wallet D and number 123 give 0001, 110 and 0000000123,
// joined in that order. The filling matters because the barcode carries these parts at the same
// widths.
std::string TBancoFibra::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(), ZerosAEsquerda(Cedente().Agencia(), 4) +
                                            ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
                                            ZerosAEsquerda(titulo.NossoNumero(), 10));
}

// The parts take 4 + 3 + 7 + 10 + 1 = 25 digits, the fixed length of a barcode's free field. The
// operation goes in the barcode but not in the digit, so changing it leaves the check digit as it
// was.
std::string TBancoFibra::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
         ZerosAEsquerda(Cedente().Operacao, 7) + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         CalcularDigitoVerificador(titulo);
}

std::string TBancoFibra::MontarCampoNossoNumero(const TTitulo& titulo) {
  return DefineCarteiraBoleto(titulo) + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TBancoFibra::MontarCampoCodigoCedente(const TTitulo&) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + "/" + ZerosAEsquerda(Cedente().Conta(), 9);
}

std::string TBancoFibra::DefineEspecieDoc(const TTitulo& titulo) const {
  return CodigoDaEspecieSemCaixa(kFibraEspecies, titulo.EspecieDoc, titulo.EspecieDoc);
}

int TBancoFibra::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TLayoutRemessa::c240 ? 38 : 63;
}

// Empty, as is the next one, so neither check stops a beneficiary without those digits: the
// barcode and the printed beneficiary code use the agency and account numbers alone.
void TBancoFibra::EhObrigatorioAgenciaDV() const {}
void TBancoFibra::EhObrigatorioContaDV() const {}

// The percentage is tested first, so a title with no fine gives 0 even when it is flagged as a
// fixed value.
std::string TBancoFibra::DefineTipoMulta(const TTitulo& titulo) const {
  if (titulo.PercentualMulta <= 0) return "0";
  return titulo.MultaValorFixo ? "2" : "1";
}

std::string TBancoFibra::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  for (const auto& l : kFibraRemessa)
    if (l.tipo == tipo) return ZerosAEsquerda(std::to_string(l.codigo), 2);
  return "01";
}

std::string TBancoFibra::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoFibra>(campo)) {
    case CampoFibra::TipoMulta: return DefineTipoMulta(titulo);
    case CampoFibra::DiasMulta: {
      // Days from due date to fine date: due on the 10th and fined from the 12th gives 2. A
      // missing or earlier fine date gives 0, which keeps a negative number out of the two
      // columns.
      const int dias = titulo.DataMulta.IsZero() ? 0 : titulo.DataMulta.Serial() - titulo.Vencimento().Serial();
      return std::to_string(dias > 0 ? dias : 0);
    }
    case CampoFibra::Carteira: {
      const std::string carteira = DefineCarteiraRemessa(titulo);
      return carteira.empty() ? "0" : carteira.substr(0, 1);
    }
  }
  return {};
}

void TBancoFibra::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                              std::vector<std::string>& registros) {
  const std::string id = IdentificaTitulo(&titulo);
  // The start number adds the records before this title to those already in the list. It is
  // evaluated once, before the loop appends, so the growing list does not disturb it. With one
  // earlier record and one in the list, four invoices take numbers 3 and 4.
  for (auto& nfe : fibra::RegistrosNFe(titulo, id, static_cast<std::int64_t>(anteriores + registros.size())))
    registros.push_back(std::move(nfe));
  const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  if (a.CNPJCPF.empty()) return;
  // Built after the invoice records were appended, because its own number is taken from the list's
  // size: in the same example it becomes 5.
  TRegistroCNAB g(400, id);
  g.Constante(1, 1, "5")
      .Brancos(2, 121)
      .Zeros(122, 123, DefineTipoInscricaoAvalista(titulo))
      .Zeros(124, 137, SoDigitos(a.CNPJCPF))
      .Abreviado(138, 177, a.Logradouro + " " + a.Numero + " " + a.Complemento, "Endereço do avalista")
      .Abreviado(178, 189, a.Bairro, "Bairro do avalista")
      .Zeros(190, 197, SoDigitos(a.CEP))
      .Abreviado(198, 212, a.Cidade, "Cidade do avalista")
      .Texto(213, 214, a.UF, "UF do avalista").Dominio(kUFsCNAB)
      .Brancos(215, 394)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(g.Linha());
}

void TBancoFibra::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(TextoColuna(header, 27, 46)));
  TCedente& c = Cedente();
  // The codes are compared as text, so leading zeros count. A mismatch is thrown before the file
  // date and the beneficiary are touched.
  if (!b.LeCedenteRetorno && c.CodigoCedente != codigo)
    throw EBoletoException("Convênio: " + codigo + " do arquivo não correspondem aos dados do Cedente!");
  b.DataArquivo = DataColuna(header, 95, 100);
  c.TipoInscricao = NumeroColuna(primeiroDetalhe, 2, 3) == 11 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

// Handles what the kRetorno400Fibra columns cannot express. The occurrence must already be in the
// title when this runs, because the refusal text is kept just for a refused registration.
void TBancoFibra::LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& t) {
  if (Componente().LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.SetAgencia(Apara(Coluna(linha, 18, 21)));
    c.SetConta(Apara(Coluna(linha, 22, 37)));
    t.SetCarteira(Coluna(linha, 83, 85));
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
  }
  // Stored first because DefineEspecieDoc works on the title's own field; the next line then
  // replaces it with the result of the lookup.
  t.EspecieDoc = TextoColuna(linha, 174, 175);
  t.EspecieDoc = DefineEspecieDoc(t);
  if (t.OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
    t.DescricaoMotivoRejeicaoComando.push_back(TextoColuna(linha, 241, 380));
}

}  // namespace qv::boleto
