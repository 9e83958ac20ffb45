/*
 * Writes BS2's CNAB 400 remittance, reads its CNAB 400 return and builds the barcode's free field.
 * The column tables place the fields, and CampoDetalhe400 supplies the text of those marked
 * DoBanco. The nosso número takes one path everywhere: DezDigitosBS2 gives its ten digits and
 * CalcularDigitoVerificador the digit after them. LayoutVersaoArquivo is shared by the header, the
 * detail and the check digit, so it must be settled before any of them is produced.
 */
#include "bankslips/bancos/BancoBS2.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelasInterBS2.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <filesystem>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The last ten of the nosso número's eleven digits.
std::string DezDigitosBS2(const TTitulo& titulo) {
  // Padding comes first so that the cut below always has eleven characters to work on: "123"
  // becomes "00000000123" and then "0000000123", while "12345678901" loses its first digit.
  const std::string n = ZerosAEsquerda(titulo.NossoNumero(), 11);
  return n.substr(n.size() - 10);
}

using R = TCampoRetorno400;

// The detail of BS2's CNAB 400 return. Columns 60-70 hold the number's last ten digits and its check digit, as
// the remittance writes them.
constexpr TColunaRetorno400 kRetorno400BS2[] = {
    {60, 69, R::NossoNumero},     {81, 88, R::DataCredito},       {108, 109, R::Carteira},
    {110, 111, R::Ocorrencia},    {112, 119, R::DataOcorrencia},  {146, 153, R::Vencimento},
    {154, 166, R::ValorDocumento}, {253, 265, R::ValorRecebido},
};

// The fields of the detail record only BS2's layout says.
enum class CampoBS2 {
  // Each value ties a column of kDetalheBS2 to a case in CampoDetalhe400. Nome serves two columns,
  // so a change to it shows in both places.
  Avalista, NossoNumero, TipoMulta, MultaValor, MultaPercentual, Carteira, Movimento, Versao, Especie,
  MultaOuAbatimento, Nome, Logradouro, Bairro, CEP, Cidade, UF
};
constexpr int operator+(CampoBS2 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of BS2's CNAB 400 remittance; the payer's name also stands at 352-391.
constexpr TColunaDetalhe400 kDetalheBS2[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 11, D::Zeros},
    {12, 16, D::Brancos},
    {17, 17, D::DoBanco, F::Texto, {}, +CampoBS2::Avalista},
    {18, 31, D::AvalistaCNPJCPF, F::Zeros},
    {32, 34, D::Brancos},
    {35, 59, D::SeuNumero},
    {60, 70, D::DoBanco, F::Texto, {}, +CampoBS2::NossoNumero},
    {71, 80, D::CodigoCedente, F::Zeros},
    {81, 90, D::Brancos},
    {91, 91, D::DoBanco, F::Texto, {}, +CampoBS2::TipoMulta},
    {92, 103, D::DoBanco, F::Numero, "PercentualMulta", +CampoBS2::MultaValor},
    {104, 107, D::DoBanco, F::Numero, "PercentualMulta", +CampoBS2::MultaPercentual},
    {108, 109, D::DoBanco, F::Zeros, {}, +CampoBS2::Carteira},
    {110, 111, D::DoBanco, F::Texto, {}, +CampoBS2::Movimento},
    {112, 121, D::NumeroDocumento},
    {122, 129, D::Vencimento},
    {130, 142, D::ValorDocumento},
    {143, 147, D::Brancos},
    {148, 148, D::DoBanco, F::Texto, {}, +CampoBS2::Versao},
    {149, 149, D::DoBanco, F::Texto, {}, +CampoBS2::Especie},
    {150, 150, D::Aceite},
    {151, 158, D::DataDocumento},
    {159, 160, D::Brancos},
    {161, 161, D::Constante, F::Texto, "0"},
    {162, 173, D::ValorMoraJuros},
    {174, 181, D::DataDesconto},
    {182, 194, D::ValorDesconto},
    {195, 218, D::DoBanco, F::Texto, {}, +CampoBS2::MultaOuAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::DoBanco, F::Abreviado, "Nome do pagador", +CampoBS2::Nome},
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoBS2::Logradouro},
    {315, 326, D::DoBanco, F::Abreviado, "Bairro do pagador", +CampoBS2::Bairro},
    {327, 334, D::DoBanco, F::Texto, {}, +CampoBS2::CEP},
    {335, 349, D::DoBanco, F::Abreviado, "Cidade do pagador", +CampoBS2::Cidade},
    {350, 351, D::DoBanco, F::Texto, {}, +CampoBS2::UF},
    {352, 391, D::DoBanco, F::Abreviado, "Nome do pagador", +CampoBS2::Nome},
    {392, 393, D::Constante, F::Texto, "00"},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

}  // namespace

TBancoBS2::TBancoBS2(TBancoBoleto& owner) : TBancoClass(owner) {
  OcorrenciasRetorno = &interbs2::kOcorrenciasBS2;
  MovimentosRemessa = interbs2::kMovimentosRemessa;
  ColunasRetorno400 = kRetorno400BS2;
  ColunasDetalhe400 = kDetalheBS2;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  Digito = 6;
  Nome = "Banco Bs2";
  Numero = 218;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 8;
  TamanhoCarteira = 2;
  CodigosMoraAceitos = "012";
  // No interest is "0" in the bank's list.
  CodigoMoraIsento = "0";
  // Changing this alters more than the header: CampoDetalhe400 lays out columns 148 and 195-218
  // differently above 1, and CalcularDigitoVerificador changes its special digit from 6 on.
  LayoutVersaoArquivo = 1;
}

std::string TBancoBS2::GetLocalPagamento() const { return "Pagável em qualquer banco, mesmo após vencimento"; }

std::string TBancoBS2::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  // The calculator is set up before each use, then given the number and run; ModuloFinal holds
  // this title's remainder only after Calcular.
  ConfiguraFamilia(m, TFamiliaDigito::C);
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  // Remainders 0 and 1 would give 11 and 10, too long for a single digit, so they get a fixed one
  // that depends on the layout version. Other remainders are subtracted from 11: 4 gives "7".
  if (m.ModuloFinal < 2) return LayoutVersaoArquivo < 6 ? "1" : "0";
  return std::to_string(11 - m.ModuloFinal);
}

std::string TBancoBS2::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The pieces add up to the 25 positions of the free field: 3 + 10 + 10 + 1 + 1.
  return "001" + ZerosAEsquerda(Cedente().CodigoCedente, 10) + DezDigitosBS2(titulo) +
         CalcularDigitoVerificador(titulo) + "8";
}

std::string TBancoBS2::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Ten digits and the check digit make the eleven characters of columns 60-70 in the detail.
  return DezDigitosBS2(titulo) + CalcularDigitoVerificador(titulo);
}

std::string TBancoBS2::MontarCampoCodigoCedente(const TTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TBancoBS2::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  return interbs2::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

std::string TBancoBS2::EspecieDocToCod(std::string_view especie) {
  const std::string e = qv::text::Maiusculas(especie);
  // The comparison is made in capitals, and a species other than DM or DS, a blank one included,
  // is written as "9".
  return e == "DM" ? "0" : e == "DS" ? "6" : "9";
}

std::string TBancoBS2::CodToEspecieDoc(std::string_view codigo) {
  switch (NumeroDoTexto(codigo).value_or(0)) {
    case 0: return "DM";
    case 1: return "DS";
    default: return "OUT";
  }
}

void TBancoBS2::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  TRegistroCNAB r(400);
  // The date is the day of writing, whatever DataArquivo holds. An empty DensidadeGravacao is
  // written as zeros, and the header takes sequence 000001, so the records after it count on from
  // 2.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 40, SoDigitos(c.CNPJCPF()))
      .Brancos(41, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "218")
      .Abreviado(80, 94, "BS2", "Nome do banco")
      .Data(95, 102, Date::Hoje(), "ddmmyyyy")
      .ZerosFixos(103, 111)
      .ZerosFixos(112, 119)
      .Zeros(120, 122, DensidadeGravacao.empty() ? "0" : DensidadeGravacao)
      .Brancos(123, 286)
      .Numero(287, 289, LayoutVersaoArquivo, "LayoutVersaoArquivo")
      .Brancos(290, 389)
      .Numero(390, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::string TBancoBS2::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  // The fine is carried in hundredths, 2.5 becoming 250. Rounding matters because a product such
  // as 2.3 * 100 can fall just below 230 in floating point and would lose a unit if truncated.
  const std::int64_t multa = std::llround(titulo.PercentualMulta * 100);
  const bool versao1 = LayoutVersaoArquivo <= 1;
  switch (static_cast<CampoBS2>(campo)) {
    // A guarantor without a document counts as none; with one, whoever isn't a natural person is
    // written as "2".
    case CampoBS2::Avalista: return a.CNPJCPF.empty() ? "0" : a.Pessoa == TPessoaBoleto::pFisica ? "1" : "2";
    case CampoBS2::NossoNumero: return MontarCampoNossoNumero(titulo);
    case CampoBS2::TipoMulta: return titulo.MultaValorFixo ? "1" : "2";
    // The same number goes to one of two columns and zero to the other: 200 stands at 92-103 for a
    // fixed amount and at 104-107 for a percentage. TipoMulta tells which, so the three cases must
    // agree.
    case CampoBS2::MultaValor: return std::to_string(titulo.MultaValorFixo ? multa : 0);
    case CampoBS2::MultaPercentual: return std::to_string(titulo.MultaValorFixo ? 0 : multa);
    case CampoBS2::Carteira: return std::string(Apara(titulo.Carteira()));
    case CampoBS2::Movimento: return titulo.OcorrenciaOriginal.Tipo == T::toRemessaBaixar ? "09" : "01";
    case CampoBS2::Versao: return versao1 ? "0" : "M";
    case CampoBS2::Especie: return EspecieDocToCod(titulo.EspecieDoc);
    // Columns 195-218: the fine and the payment limit in the first version, the rebate after it.
    case CampoBS2::MultaOuAbatimento: {
      // Positions here are relative to column 195. In the first version the fine falls at 195-205,
      // the limit date at 206-213 and the zeros at 214-218; later versions put the rebate at
      // 206-218.
      TRegistroCNAB r(24, IdentificaTitulo(&titulo));
      if (versao1)
        r.Numero(1, 11, multa, "PercentualMulta").Data(12, 19, titulo.DataLimitePagto, "ddmmyyyy").ZerosFixos(20, 24);
      else
        r.Brancos(1, 11).Valor(12, 24, titulo.ValorAbatimento, "ValorAbatimento");
      return r.Linha();
    }
    case CampoBS2::Nome: return s.NomeSacado;
    case CampoBS2::Logradouro: return s.Logradouro;
    case CampoBS2::Bairro: return s.Bairro;
    case CampoBS2::CEP: return SoDigitos(s.CEP);
    case CampoBS2::Cidade: return s.Cidade;
    case CampoBS2::UF: return s.UF;
  }
  return {};
}

void TBancoBS2::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                            std::vector<std::string>& registros) {
  // Only wallet 41 has this second record; other wallets add nothing.
  if (Apara(titulo.Carteira()) != "41") return;
  TRegistroCNAB e(400, IdentificaTitulo(&titulo));
  // Its sequence follows all the records before it: with one in anteriores and one already in
  // registros, it is number 3. Only the first NF-e key is written, and without one its 44 columns
  // are zeros.
  e.Constante(1, 1, "2")
      .Texto(2, 121, titulo.Sacado.Email, "E-mail do pagador")
      .Brancos(122, 350)
      .Zeros(351, 394, titulo.ListaDadosNFe.empty() ? std::string() : titulo.ListaDadosNFe.front().ChaveNFe)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(e.Linha());
}

std::string TBancoBS2::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  // A name set on the component is used as it stands, even if the file already exists.
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const std::string dia = Date::Hoje().Formata("ddmmyyyy");
  // Takes the first number of the day not yet on disk. Nothing is reserved, so until the file is
  // written a second call returns the same name.
  for (int n = 0; n <= 99; ++n) {
    const std::filesystem::path p = dir / ("BS2_REM_" + dia + "_" + ZerosAEsquerda(std::to_string(n), 2) + ".rem");
    std::error_code erro;
    // With the error code, exists answers false instead of throwing, so a folder not yet created
    // simply yields the "_00" name.
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
  // With all hundred names taken it stops, so that no earlier remittance of the day is
  // overwritten.
  throw EBoletoException("Número máximo de 100 arquivos de remessa do dia alcançado: BS2_REM_" + dia +
                             "_00.rem a BS2_REM_" + dia + "_99.rem já existem em " + b.DirArqRemessa);
}

void TBancoBS2::LerHeaderRetorno400(std::string_view header, std::string_view) {
  Componente().DataArquivo = DataColuna(header, 95, 102);
}

void TBancoBS2::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // These columns are not in kRetorno400BS2, so they are read here. The same text fills SeuNumero
  // and NumeroDocumento.
  t.SeuNumero = std::string(Apara(TextoColuna(linha, 120, 129)));
  t.NumeroDocumento = t.SeuNumero;
  t.EspecieDoc = CodToEspecieDoc(Coluna(linha, 175, 175));
}

}  // namespace qv::boleto
