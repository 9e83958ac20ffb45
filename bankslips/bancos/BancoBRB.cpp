/*
 * Writes BRB's CNAB 400 remittance, reads its CNAB 400 return and builds the ASBACE key that
 * supplies both the barcode's free field and the nosso número. The column tables place each field;
 * the ones marked DoBanco carry a CampoBRB number, which CampoDetalhe400 turns into text.
 * PreparaDetalhe400 has to run before CampoDetalhe400 for the same title, because it settles the
 * instructions and leaves their terms in fPrazo1 and fPrazo2, which hold one title at a time.
 */
#include "bankslips/bancos/BancoBRB.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;


// A species missing from this list is not refused: CampoDetalhe400 passes "39" as the fallback
// code.
constexpr TLinhaEspecie kEspeciesBRB[] = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}};

using R = TCampoRetorno400;

// The detail of the return: dates of eight digits, the seu número at 093-105 and the nosso número at 071-082.
constexpr TColunaRetorno400 kRetorno400BRB[] = {
    {93, 105, R::SeuNumero},          {109, 110, R::Ocorrencia},     {111, 118, R::DataOcorrencia},
    {129, 140, R::NumeroDocumento},   {149, 156, R::Vencimento},     {157, 169, R::ValorDocumento},
    {180, 192, R::ValorDespesaCobranca}, {206, 218, R::ValorMoraJuros}, {219, 231, R::ValorIOF},
    {232, 244, R::ValorAbatimento},   {245, 257, R::ValorDesconto},  {258, 270, R::ValorRecebido},
    {284, 296, R::ValorOutrosCreditos}, {71, 82, R::NossoNumero},
};


// The fields of the detail record only BRB's layout says.
enum class CampoBRB {
  // These values never reach the file, so their order is free. A new one needs both a column in
  // kDetalheBRB and a case in CampoDetalhe400.
  Agencia, Conta, Endereco, CEP, Pessoa, Modalidade, Especie, Convenio, NossoNumero, CodigoJuros, CodigoDesconto, DataDesconto,
  Prazo1, Prazo2, Cedente
};
// An enum class does not become an int by itself; the unary plus makes it one for the column
// table.
constexpr int operator+(CampoBRB c) { return static_cast<int>(c); }

// The detail record of BRB's remittance, of 400 columns.
constexpr TColunaDetalhe400 kDetalheBRB[] = {
    {1, 2, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "01"},
    {3, 5, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBRB::Agencia},
    {6, 11, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBRB::Conta},
    {12, 12, TDadoDetalhe400::ContaDigito, TFormaDetalhe400::Zeros},
    {13, 26, TDadoDetalhe400::SacadoCNPJCPF},
    {27, 61, TDadoDetalhe400::SacadoNome},
    {62, 96, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoBRB::Endereco},
    {97, 111, TDadoDetalhe400::SacadoCidade},
    {112, 113, TDadoDetalhe400::SacadoUF},
    {114, 121, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::CEP},
    {122, 122, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Pessoa},
    {123, 135, TDadoDetalhe400::SeuNumero},
    {136, 136, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Modalidade},
    {137, 144, TDadoDetalhe400::DataDocumento},
    {145, 146, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Especie},
    {147, 150, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0002"},
    {151, 153, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "070"},
    {154, 157, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Convenio},
    {158, 187, TDadoDetalhe400::Brancos},
    {188, 195, TDadoDetalhe400::Vencimento},
    {196, 209, TDadoDetalhe400::ValorDocumento},
    {210, 221, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::NossoNumero},
    {222, 223, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::CodigoJuros},
    {224, 237, TDadoDetalhe400::ValorMoraJuros},
    {238, 251, TDadoDetalhe400::ValorAbatimento},
    {252, 253, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::CodigoDesconto},
    {254, 261, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::DataDesconto},
    {262, 275, TDadoDetalhe400::ValorDesconto},
    {276, 277, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Zeros},
    {278, 279, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Prazo1},
    {280, 281, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Zeros},
    {282, 283, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBRB::Prazo2},
    {284, 288, TDadoDetalhe400::PercentualMulta},
    {289, 328, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Nome do beneficiário", +CampoBRB::Cedente},
    {329, 400, TDadoDetalhe400::Brancos},
};

}  // namespace

namespace {
// BRB's own remittance: a header of its own fields, details without sequence numbers.
constexpr TDesvioLeiaute kDesviosBRB[] = {
    {400, 'H', "Identificação do Registro", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Identificação do Arquivo Remessa", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Literal Remessa", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Código de Serviço", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Literal Serviço", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Número do Banco", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Data da Gravação do Arquivo", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'H', "Nº Seqüencial do Registro", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Header: DCB001, versão, agência, conta, data e hora e quantidade de registros em 001-039"},
    {400, 'D', "Nº Seqüencial do Registro", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Detalhe: sem número sequencial (o header conta os registros)"},
    {400, 'T', "Nº Seqüencial do Registro", 0, 0, "BRB, Leiaute de Remessa DCB, Registro Detalhe: sem número sequencial (o header conta os registros)"},
    {400, 'T', "Identificação do Registro", 0, 0, "BRB, Leiaute de Remessa DCB: sem registro trailer, o último é um detalhe"},
};
}  // namespace

TBancoBRB::TBancoBRB(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosBRB;
  // The tables are constants at namespace scope, so they outlive any bank object that refers to
  // them.
  ColunasDetalhe400 = kDetalheBRB;
  ColunasRetorno400 = kRetorno400BRB;
  LayoutsRecusados.remessa240 = true;
  Numero = 70;
  Digito = 1;
  Nome = "BRB";
  // The field has room for twelve characters, but MontarChaveASBACE takes at most six significant
  // digits, so a longer number must begin with zeros: "000000123456" passes, "000001234567" is
  // refused.
  TamanhoMaximoNossoNum = 12;
  TamanhoAgencia = 3;
  TamanhoConta = 6;
  TamanhoCarteira = 3;
  // Written in columns 7-9 of the remittance header.
  LayoutVersaoArquivo = 75;
}

std::string TBancoBRB::CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) {
  // The qualified name reaches the free function; unqualified, the call would find this method
  // again and never end. The cut to 23 characters means a full 25-character key can be passed too,
  // its last two being ignored.
  return qv::boleto::CalculaDigitosChaveASBACE(ChaveASBACESemDigito.substr(0, 23));
}

std::string TBancoBRB::MontarChaveASBACE(const TTitulo& titulo) const {
  const TCedente& c = Cedente();
  const std::string modalidade(Apara(c.Modalidade));
  // Without a modality the key would be one character short and every piece after it would move
  // one place to the left.
  if (modalidade.empty()) throw EBoletoException("Campo Modalidade não informado, impossível continuar.");
  // Going through a number drops the leading zeros, so the length check below counts significant
  // digits only: "000042" becomes "42" here and is padded back to six when the key is joined.
  const auto numero = NumeroDoTexto(titulo.NossoNumero());
  if (!numero)
    throw EBoletoException("Nosso número não numérico no título " + IdentificaTitulo(&titulo) + ": \"" +
                               titulo.NossoNumero() + "\"");
  const std::string nn = std::to_string(*numero);
  if (nn.size() > 6)
    throw EBoletoException("Nosso número com mais de 6 dígitos na chave ASBACE do BRB no título " +
                               IdentificaTitulo(&titulo) + ": " + nn);
  // Each piece has a fixed width, 3 + 3 + 6 + 1 + 1 + 6 + 3 = 23, and MontarCampoNossoNumero cuts
  // the key by position, so no width can change alone. Agency 058, account 123456-7, modality 1
  // and number 123456 give "00005812345671123456070", to which the two digits are added.
  const std::string chave = "000" + ZerosNoCampo(SoDigitos(c.Agencia()), 3, "Agência") +
                            ZerosNoCampo(SoDigitos(c.Conta()), 6, "Conta") +
                            ZerosNoCampo(c.ContaDigito, 1, "Dígito da conta") +
                            modalidade.substr(0, 1) + ZerosAEsquerda(nn, 6) + "070";
  return chave + CalculaDigitosChaveASBACE(chave);
}

std::string TBancoBRB::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The key is 25 characters long, the whole free field of the barcode, so nothing is added around
  // it.
  return MontarChaveASBACE(titulo);
}

std::string TBancoBRB::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Skips "000", agency, account and its digit (3 + 3 + 6 + 1 = 13). The twelve characters left
  // are exactly the width of columns 210-221 in the detail. Any exception from building the key
  // passes through to the caller.
  return MontarChaveASBACE(titulo).substr(13);
}

std::string TBancoBRB::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  const auto conta = NumeroDoTexto(c.Conta());
  if (!conta) throw EBoletoException("Conta do cedente não numérica: \"" + c.Conta() + "\"");
  // The number is padded to six before the point goes in, so a short account still has three
  // digits on each side: 1234 becomes "001234" and then "001.234".
  const std::string seis = ZerosAEsquerda(std::to_string(*conta), 6);
  const std::string milhares = seis.substr(0, seis.size() - 3) + "." + seis.substr(seis.size() - 3);
  return "000-" + ZerosAEsquerda(c.Agencia(), 3) + "." + milhares + "-" + ZerosNoCampo(c.ContaDigito, 1, "Dígito da conta");
}

// The remittance number is left unnamed because this header has no column for it.
void TBancoBRB::GerarRegistroHeader400(int, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  const qv::data::DateTime agora = qv::data::DateTime::Agora();
  // A file date set on the component wins over today's date, while the time below is always the
  // clock's.
  const Date hoje = Componente().DataArquivo.IsZero() ? agora.GetDate() : Componente().DataArquivo;
  const qv::data::Time hora = agora.GetTime();
  // The bank's own header fields take 39 columns; the record is 400 wide, as the others are, blank after them.
  TRegistroCNAB r(400);
  // The time is packed into a single number, 14:05:09 becoming 140509. The record count adds one
  // for the header itself, so ten titles give 11.
  r.Constante(1, 6, "DCB001")
      .Numero(7, 9, LayoutVersaoArquivo, "LayoutVersaoArquivo")
      .Zeros(10, 12, SoDigitos(c.Agencia()))
      .Zeros(13, 18, SoDigitos(c.Conta()))
      .Zeros(19, 19, c.ContaDigito)
      .Data(20, 27, hoje, "yyyymmdd")
      .Numero(28, 33, hora.Hora() * 10000 + hora.Minuto() * 100 + hora.Segundo(), "Hora")
      .Numero(34, 39, static_cast<std::int64_t>(Componente().ListadeBoletos().size()) + 1, "Quantidade de registros")
      .Brancos(40, 400);
  ARemessa.push_back(r.Linha());
}

// Fills two instruction slots, each a code and a two-digit term, replacing whatever the title held
// in them. Interest and fine come first, the payment limit takes a slot still at "00", and protest
// goes last because it claims the first slot and pushes its content to the second.
void TBancoBRB::PreparaDetalhe400(TTitulo& titulo) {
  const Date vencimento = titulo.Vencimento();
  const std::string id = IdentificaTitulo(&titulo);
  // Two days as the bank's instruction terms take them.
  const auto dias = [&](int n, const char* campo) {
    // A two-column record formats the term under the same rules as any other numeric field, so 5
    // comes out as "05", and it carries the title's identification.
    TRegistroCNAB dois(2, id);
    return dois.Numero(1, 2, n, campo).Linha();
  };
  const bool juros = titulo.ValorMoraJuros > 0;
  // "00" does double duty: it is the code written when there is no interest, and the mark of a
  // free slot for the tests below.
  titulo.Instrucao1 = juros ? "01" : "00";
  fPrazo1 = "00";
  titulo.Instrucao2 = titulo.PercentualMulta > 0 ? "03" : "00";
  fPrazo2 = "00";
  if (!titulo.DataLimitePagto.IsZero()) {
    // Subtracting the serials gives calendar days. With no interest, a title due on the 10th and
    // payable until the 25th gets "94" with term "15"; payable only until the 10th, it gets "13"
    // with "00".
    const std::string limite = dias(titulo.DataLimitePagto.Serial() - vencimento.Serial(), "Dias para pagamento");
    const std::string codigo = titulo.DataLimitePagto != vencimento ? "94" : "13";
    if (titulo.Instrucao1 == "00") {
      titulo.Instrucao1 = codigo;
      fPrazo1 = limite;
    } else if (titulo.Instrucao2 == "00") {
      titulo.Instrucao2 = codigo;
      fPrazo2 = limite;
    }
  }
  // A protest date on or before the due date adds no instruction.
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > vencimento) {
    // Business days can't be had by subtracting dates, so the title's own count is used for them;
    // otherwise the term is the calendar distance from the due date.
    const int n = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis
                      ? titulo.DiasDeProtesto()
                      : titulo.DataProtesto().Serial() - vencimento.Serial();
    const std::string protesto = dias(n, "DiasDeProtesto");
    // The code and its term must move together, or the second instruction would be written with
    // another's days. Interest with protest after five days ends as "09" with "05" in the first
    // slot and "01" with "00" in the second.
    if (Apara(titulo.Instrucao1) != "00") {
      titulo.Instrucao2 = titulo.Instrucao1;
      fPrazo2 = fPrazo1;
    }
    titulo.Instrucao1 = "09";
    fPrazo1 = protesto;
  }
}

std::string TBancoBRB::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  switch (static_cast<CampoBRB>(campo)) {
    // Agency and account as the beneficiary gives them.
    case CampoBRB::Agencia: return c.Agencia();
    case CampoBRB::Conta: return c.Conta();
    case CampoBRB::Endereco: return s.Logradouro + ", " + s.Numero + " " + s.Complemento;
    case CampoBRB::CEP: {
      std::string cep = SoDigitos(s.CEP);
      // Pads on the right or cuts, so the field always has eight digits: "70000" becomes
      // "70000000", and an empty CEP becomes eight zeros.
      cep.resize(8, '0');
      return cep;
    }
    case CampoBRB::Pessoa:
      return s.Pessoa == TPessoaBoleto::pFisica ? "1" : s.Pessoa == TPessoaBoleto::pJuridica ? "2" : "9";
    case CampoBRB::Modalidade: return c.Modalidade.substr(0, std::min<std::size_t>(1, c.Modalidade.size()));
    case CampoBRB::Especie: {
      const std::string sigla = qv::text::Maiusculas(titulo.EspecieDoc);
      return CodigoDaEspecie(kEspeciesBRB, sigla, "39");
    }
    case CampoBRB::Convenio: {
      const std::string convenio(Apara(c.Convenio));
      // A blank agreement is written as "0050"; a longer one keeps its first four characters.
      return convenio.empty() ? "0050" : convenio.substr(0, 4);
    }
    // Modalities 1 and 2 carry the number; the others leave it to the bank.
    case CampoBRB::NossoNumero: {
      // A modality that isn't a number is taken as 1 here, so it goes on to build the key, where a
      // blank one raises the exception. Modality 3 gives twelve zeros and the key is never built.
      const auto modalidade = NumeroDoTexto(c.Modalidade).value_or(1);
      return modalidade == 1 || modalidade == 2 ? ZerosAEsquerda(MontarCampoNossoNumero(titulo), 12)
                                                : std::string(12, '0');
    }
    case CampoBRB::CodigoJuros: return titulo.ValorMoraJuros > 0 ? "50" : "00";
    case CampoBRB::CodigoDesconto: return titulo.ValorDesconto > 0 ? "53" : "00";
    case CampoBRB::DataDesconto:
      // The date needs a discount value as well; a date alone is written as zeros, in step with
      // the "00" of CodigoDesconto.
      return titulo.ValorDesconto > 0 && !titulo.DataDesconto.IsZero() ? titulo.DataDesconto.Formata("ddmmyyyy")
                                                                        : "00000000";
    case CampoBRB::Prazo1: return fPrazo1;
    case CampoBRB::Prazo2: return fPrazo2;
    case CampoBRB::Cedente: return c.Nome;
  }
  // Reached only with a number outside CampoBRB, since each of its values returns above.
  return {};
}

bool TBancoBRB::RetornoDoBanco400(std::string_view header) const {
  // The text is upper-cased first, so "Retorno" is recognised too.
  return qv::text::Maiusculas(TextoColuna(header, 3, 9)) == "RETORNO";
}

void TBancoBRB::LerHeaderRetorno400(std::string_view header, std::string_view) {
  // This is the same component date that GerarRegistroHeader400 prefers over today's when it isn't
  // zero.
  Componente().DataArquivo = DataColuna(header, 95, 102);
}

void TBancoBRB::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // A zeroed date column leaves the title's DataBaixa as it was.
  if (NumeroColuna(linha, 300, 307) > 0) t.DataBaixa = DataColuna(linha, 300, 307);
}

// Codes 6 and 9 both count as an ordinary settlement, and a code not listed falls to
// toRetornoOutrasOcorrencias instead of failing.
TTipoOcorrencia TBancoBRB::CodOcorrenciaToTipo(int codigo) const {
  switch (codigo) {
    case 0: return TTipoOcorrencia::toRetornoBaixadoPorDevolucao;
    case 2: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 5: return TTipoOcorrencia::toRetornoLiquidadoSemRegistro;
    case 6:
    case 9: return TTipoOcorrencia::toRetornoLiquidado;
    default: return TTipoOcorrencia::toRetornoOutrasOcorrencias;
  }
}

}  // namespace qv::boleto
