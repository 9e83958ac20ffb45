/*
 * Works out the check digits of the ASBACE key and writes and reads the CNAB records that banks of
 * this convention share. The CNAB 400 header is built in one chain, while the detail is a column
 * table whose DoBanco rows carry a field number that CampoDetalheASBACE400 answers. What differs
 * from bank to bank comes in through TRegistroASBACE400, so nothing here keeps state between
 * titles. The return helpers write straight into the title, whose occurrence must be set before
 * its reasons are read, since their wording depends on it.
 */
#include "bankslips/bancos/ASBACE.h"

#include "bankslips/BancoClass.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) {
  if (!qv::text::TodosDigitos(ChaveASBACESemDigito))
    throw EBoletoException("Chave ASBACE com caracteres que não são dígitos: \"" +
                               std::string(ChaveASBACESemDigito) + "\"");
  TCalcDigito c;
  ConfiguraFamilia(c, TFamiliaDigito::F);
  c.Documento = std::string(ChaveASBACESemDigito);
  c.Calcular();
  // Copied out now because the same calculator is set up again below for the second digit, which
  // would overwrite DigitoFinal.
  int d1 = c.DigitoFinal;
  c.CalculoPadrao();
  c.MultiplicadorFinal = 7;
  for (;;) {
    c.Documento = std::string(ChaveASBACESemDigito) + std::to_string(d1);
    c.Calcular();
    // Remainder 1 would give 11 - 1 = 10, which does not fit one digit. Raising d1 adds its weight
    // of 2 to the sum, so the remainder becomes 3; going from 9 to 0 takes 18 away and leaves 5.
    // Either way the next pass leaves the loop.
    if (c.ModuloFinal != 1) break;
    d1 = (d1 + 1) % 10;
  }
  // Remainder 4 gives 7 and remainder 10 gives 1; remainder 0 is set apart because 11 - 0 would
  // take two digits.
  const int d2 = c.ModuloFinal == 0 ? 0 : 11 - c.ModuloFinal;
  return std::to_string(d1) + std::to_string(d2);
}

std::string AgrupaChaveASBACE(std::string_view chave) {
  std::string texto;
  // A key of 25 digits gives six blocks of four and one of a single digit, as substr stops at the
  // end of the text. The space goes before each block but the first, so none trails; an empty key
  // gives empty text.
  for (std::size_t i = 0; i < chave.size(); i += 4) {
    if (i) texto += ' ';
    texto += chave.substr(i, 4);
  }
  return texto;
}

// Each amount takes 15 columns and replaces what the title held. The interest is converted because
// ValorMoraJuros is a double that can also hold a rate; here it is read as an amount, and
// CodigoMoraJuros is left as it was.
void LeValoresSegmentoU(std::string_view linha, TTitulo& t) {
  t.ValorMoraJuros = ValorColuna(linha, 18, 32).ToDouble();
  t.ValorDesconto = ValorColuna(linha, 33, 47);
  t.ValorAbatimento = ValorColuna(linha, 48, 62);
  t.ValorIOF = ValorColuna(linha, 63, 77);
  t.ValorPago = ValorColuna(linha, 78, 92);
  t.ValorRecebido = ValorColuna(linha, 93, 107);
  t.ValorOutrasDespesas = ValorColuna(linha, 108, 122);
  t.ValorOutrosCreditos = ValorColuna(linha, 123, 137);
}

void MotivosRetornoASBACE400(const TBancoClass& banco, TTitulo& t, std::string_view linha, int de,
                             int quantos) {
  // The last code starts at de + 2 * (quantos - 1): five codes from column 10 start at 10, 12, 14,
  // 16 and 18. A `quantos` of zero reads nothing.
  for (const int fim = de + 2 * (quantos - 1); de <= fim; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) motivo = "00";
    t.MotivoRejeicaoComando.push_back(motivo);
    // A "00" gets no description, so the two lists can differ in length and must not be paired by
    // index.
    if (motivo != "00")
      t.DescricaoMotivoRejeicaoComando.push_back(banco.CodMotivoRejeicaoToDescricao(
          t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
}

// Each known kind has two codes 20 apart, like the 01 and 21 that CampoDetalheASBACE400 writes
// according to who issues the slip. Both read back as one kind, so the issuer is not kept. Text
// that is not a number counts as 0 and ends as "DV".
std::string EspecieRetornoASBACE400(std::string_view codigo) {
  if (Apara(codigo).empty()) return "99";
  switch (NumeroDoTexto(codigo).value_or(0)) {
    case 1: case 21: return "DM";
    case 2: case 22: return "NP";
    case 3: case 23: return "NS";
    case 4: case 24: return "CS";
    case 5: case 25: return "RC";
    case 10: case 30: return "LC";
    case 11: case 31: return "DS";
    default: return "DV";
  }
}

// The ranges follow one another from 1 to 400, so widening one means moving its neighbours. The
// sequence is fixed at 000001 because the header is the first record of the file.
std::string MontarHeaderASBACE400(const TCedente& cedente, const TRegistroASBACE400& banco, Date data) {
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 37, banco.conta)
      .Brancos(38, 46)
      .Abreviado(47, 76, cedente.Nome, "Nome do beneficiário")
      .Constante(77, 79, banco.numero)
      .Abreviado(80, 87, banco.nome, "Nome do banco")
      .Brancos(88, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 394)
      .Constante(395, 400, "000001");
  return r.Linha();
}

namespace {

// The fields of the detail no column kind says; the first five the bank holds of its own.
enum class CampoASBACE400 {
  // These numbers travel through the column table as plain ints and are cast back in
  // CampoDetalheASBACE400: a new field needs both a row there and a case in its switch.
  Conta, NossoNumero, Movimento, NumeroBanco, CodigoMora, Documento, CodigoMulta, TipoAvalista, Carteira,
  EmissaoAgencia, EmissaoEspecie, Aceite, Instrucoes, Endereco
};
constexpr int operator+(CampoASBACE400 c) { return static_cast<int>(c); }

// Rows give first column, last column, kind, form, text and field number. They cover 1 to 400
// without gap or overlap, which must still hold after any change of width.
constexpr TColunaDetalhe400 kColunasDetalheASBACE400[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {2, 3, TDadoDetalhe400::InscricaoCedente},
    {4, 17, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::Documento},
    {18, 28, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoASBACE400::Conta},
    {29, 37, TDadoDetalhe400::Brancos},
    {38, 62, TDadoDetalhe400::SeuNumero},
    {63, 72, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::NossoNumero},
    {73, 73, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::CodigoMulta},
    {74, 82, TDadoDetalhe400::MultaValor},
    {83, 88, TDadoDetalhe400::Brancos},
    {89, 92, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0000"},
    {93, 93, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::TipoAvalista},
    {94, 107, TDadoDetalhe400::AvalistaCNPJCPF, TFormaDetalhe400::Zeros},
    {108, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::Carteira},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 129, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "000"},
    {130, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::NumeroBanco},
    {143, 147, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::EmissaoAgencia},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::EmissaoEspecie},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::Aceite},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 160, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::Instrucoes},
    {161, 161, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoASBACE400::CodigoMora},
    {162, 173, TDadoDetalhe400::MoraJurosValor},
    {174, 179, TDadoDetalhe400::DataDescontoDesde2000},
    {180, 192, TDadoDetalhe400::ValorDesconto},
    {193, 205, TDadoDetalhe400::ValorIOF},
    {206, 218, TDadoDetalhe400::ValorAbatimento},
    {219, 220, TDadoDetalhe400::TipoInscricaoSacado},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 314, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoASBACE400::Endereco},
    {315, 326, TDadoDetalhe400::SacadoBairro},
    {327, 334, TDadoDetalhe400::SacadoCEP},
    {335, 349, TDadoDetalhe400::SacadoCidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 391, TDadoDetalhe400::Mensagem1},
    {392, 394, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "000"},
    {395, 400, TDadoDetalhe400::Sequencia},
};

}  // namespace

// Shows the table to the banks while the field enum stays private here. The array has static
// storage, so the span stays valid for the whole run.
const std::span<const TColunaDetalhe400> kDetalheASBACE400 = kColunasDetalheASBACE400;

std::string CampoDetalheASBACE400(int campo, const TCedente& c, const TTitulo& titulo,
                                  const TRegistroASBACE400& banco, std::string_view identificacao) {
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  // A bank that pre-prints the slips issues them as well.
  const auto clienteEmite = [&] {
    // Columns 143-147 and 148-149 both ask this, so they cannot disagree: 00501 goes with 01, and
    // 00000 with 21.
    return c.ResponEmissao == TResponEmissao::tbCliEmite || c.ResponEmissao == TResponEmissao::tbBancoNaoReemite;
  };
  switch (static_cast<CampoASBACE400>(campo)) {
    case CampoASBACE400::Conta: return banco.conta;
    case CampoASBACE400::NossoNumero: {
      std::string nossoNumero = banco.nossoNumero;
      // Fills or cuts on the right: 12345678 becomes 1234567800, and digits past the tenth are
      // dropped.
      nossoNumero.resize(10, '0');
      return nossoNumero;
    }
    case CampoASBACE400::Movimento: return banco.movimento;
    case CampoASBACE400::NumeroBanco: return std::string(banco.numero);
    case CampoASBACE400::CodigoMora: return banco.codigoMora;
    // The beneficiary's document, zero-filled on the right to its 14 columns.
    case CampoASBACE400::Documento: {
      std::string documento = SoDigitos(c.CNPJCPF());
      documento.resize(14, '0');
      return documento;
    }
    case CampoASBACE400::CodigoMulta: return titulo.PercentualMulta > 0 ? "1" : "0";
    case CampoASBACE400::TipoAvalista:
      if (a.CNPJCPF.empty()) return "0";
      return a.Pessoa == TPessoaBoleto::pFisica ? "1" : a.Pessoa == TPessoaBoleto::pJuridica ? "2" : "9";
    case CampoASBACE400::Carteira:
      // Going through a number drops the leading zeros that SetCarteira may have added: "005"
      // gives 5, "018" gives 1, and a wallet that is not a number gives 0.
      return std::to_string(NumeroDoTexto(titulo.Carteira()).value_or(0)).substr(0, 1);
    case CampoASBACE400::EmissaoAgencia: return clienteEmite() ? "00501" : "00000";
    case CampoASBACE400::EmissaoEspecie: return clienteEmite() ? "01" : "21";
    case CampoASBACE400::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
    // The protest code and its days when the title is protested after it falls due, else its two instructions.
    case CampoASBACE400::Instrucoes: {
      const Date vencimento = titulo.Vencimento();
      if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > vencimento) {
        // A two-column record of its own formats the day count: a protest date five days after the
        // due date gives "05", hence "P605". It carries `identificacao` so that an error names the
        // title.
        TRegistroCNAB dias(2, identificacao);
        return "P6" +
               dias.Numero(1, 2, titulo.DataProtesto().Serial() - vencimento.Serial(), "DiasDeProtesto").Linha();
      }
      // Filling and then cutting keeps each instruction at two characters, so the four columns
      // stay aligned: "7" and an empty second one give "0700".
      return ZerosAEsquerda(Apara(titulo.Instrucao1), 2).substr(0, 2) +
             ZerosAEsquerda(Apara(titulo.Instrucao2), 2).substr(0, 2);
    }
    case CampoASBACE400::Endereco: return s.Logradouro + s.Numero;
  }
  return {};
}

}  // namespace qv::boleto
