/*
 * Numbers Mercantil's titles, builds their barcode, lays out the CNAB 400 remittance and
 * translates the return's occurrence codes. The constructor gives the base class the header,
 * detail and movement tables. Detail columns marked DoBanco carry a CampoMercantil number, and
 * CampoDetalhe400 turns that number into text. MontarNossoNumeroCompleto is the shared core: the
 * barcode, the printed nosso número and detail columns 63 to 77 are cut from its result, so a
 * change there reaches all three.
 */
#include "bankslips/bancos/BancoMercantil.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Zeros after the text up to `largura`; a longer text is refused naming `campo`, as a part of it is another.
std::string ZerosADireita(std::string_view texto, int largura, std::string_view campo) {
  // Refusing comes before the resize because resize would silently cut a longer text down to
  // `largura`.
  if (texto.size() > static_cast<std::size_t>(largura))
    throw EBoletoException(std::string(campo) + " não cabe em " + std::to_string(largura) + " dígitos: " +
                               std::string(texto));
  std::string r(texto);
  // "123" at width 6 becomes "123000", a text of exact width is unchanged, and an empty one
  // becomes all zeros.
  r.resize(static_cast<std::size_t>(largura), '0');
  return r;
}

// Read from kind to code for detail columns 109 and 110. It is separate from kCodigosRemessa, so a
// new movement may need a row in both.
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", ""},
    {T::toRemessaConcederAbatimento, "04", ""},
    {T::toRemessaCancelarAbatimento, "05", ""},
    {T::toRemessaAlterarVencimento, "06", ""},
    {T::toRemessaProtestar, "09", ""},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", ""},
    {T::toRemessaCancelarInstrucaoProtesto, "19", ""},
    {T::toRemessaAlterarNumeroControle, "08", ""},
    {T::toRemessaOutrasOcorrencias, "31", ""},
};

// The movements handed to the base class as MovimentosRemessa; the detail's own movement field
// does not read them.
constexpr auto kCodigosRemessa = MovimentosComuns(
    {
        {7, T::toRemessaAlterarUsoEmpresa},
        {10, T::toRemessaNaoProtestar},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
        {34, T::toRemessaBaixaporPagtoDiretoCedente},
        {90, T::toRemessaOutrasAlteracoes},
    });

// Searched by code and by kind. No code and no kind appears twice, so translating one way and back
// gives the starting value. The texts carry no number, since TipoOcorrenciaToDescricao puts it in
// front.
constexpr TLinhaOcorrencia kOcorrencias[] = {
    {2, T::toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, T::toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, T::toRetornoLiquidado, "Liquidado"},
    {9, T::toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, T::toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, T::toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, T::toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, T::toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, T::toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, T::toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, T::toRetornoProtestado, "Alteração de instrução protesto"},
    {22, T::toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, T::toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, T::toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, T::toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, T::toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, T::toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, T::toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, T::toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, T::toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

// The constant at 382 fills eight columns, so its three trailing spaces are part of the value.
constexpr TColunaHeader400 kHeader400Mercantil[] = {
    {27, 30, TDadoHeader400::Agencia},
    {31, 45, TDadoHeader400::CNPJCPF, TFormaColuna::Zeros},
    {46, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 381, TDadoHeader400::Brancos},
    {382, 389, TDadoHeader400::Constante, TFormaColuna::Texto, "01600   "},
    {390, 394, TDadoHeader400::NumeroRemessa},
};

// The fields of the detail record only Mercantil's layout says.
enum class CampoMercantil { Multa, NossoNumero, Movimento, Instrucao1, Instrucao2, Endereco, CEP };
// Lets the table write +CampoMercantil::CEP where a plain int is needed, as an enum class does not
// convert by itself. CampoDetalhe400 casts the int back, so the enumerators may be reordered but
// not numbered by hand elsewhere.
constexpr int operator+(CampoMercantil c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Mercantil's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheMercantil[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 4, D::DoBanco, F::Texto, {}, +CampoMercantil::Multa},
    {5, 17, D::PercentualMulta},
    {18, 23, D::VencimentoMaisUm},
    {24, 28, D::Brancos},
    {29, 37, D::CodigoCedente, F::Zeros},
    {38, 62, D::SeuNumero, F::Digitos},
    {63, 77, D::DoBanco, F::Texto, {}, +CampoMercantil::NossoNumero},
    {78, 82, D::Brancos},
    {83, 97, D::CNPJCPFCedente, F::Zeros},
    {98, 107, D::ValorDocumento},
    {108, 108, D::Constante, F::Texto, "1"},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoMercantil::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "389"},
    {143, 147, D::Constante, F::Texto, "00000"},
    {148, 149, D::Constante, F::Texto, "01"},
    {150, 150, D::AceiteSN},
    {151, 156, D::DataDocumento},
    {157, 158, D::DoBanco, F::Texto, {}, +CampoMercantil::Instrucao1},
    {159, 160, D::DoBanco, F::Texto, {}, +CampoMercantil::Instrucao2},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 218, D::Zeros},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoMercantil::Endereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::DoBanco, F::Texto, {}, +CampoMercantil::CEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 393, D::Brancos},
    {394, 394, D::Constante, F::Texto, "1"},
    {395, 400, D::Sequencia},
};

}  // namespace

// The sizes set here must agree with the text built below: agency 4, modality 2, wallet 2, number
// 6 and digit 1 make the 15 characters of detail columns 63 to 77. The tables are constants of the
// namespace and outlive every bank object.
TBancoMercantil::TBancoMercantil(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeader400 = kHeader400Mercantil;
  MovimentosRemessa = kCodigosRemessa;
  LayoutsRecusados.remessa240 = true;
  Digito = 1;
  Nome = "Banco Mercantil";
  Numero = 389;
  TamanhoMaximoNossoNum = 6;
  TamanhoCarteira = 2;
  ColunasDetalhe400 = kDetalheMercantil;
}

// The length is measured after trimming, so "1" or an empty modality gives "22". The check digit
// and the full number both take the modality from here, which keeps them in agreement.
std::string TBancoMercantil::Modalidade() const {
  const std::string& m = Cedente().Modalidade;
  return Apara(m).size() == 2 ? m : "22";
}

// Agency "0001", modality "22", wallet "06" and number "123456" are weighed as "00012206123456".
// The calculator is held by reference and keeps what it is given, so CalculoPadrao comes first,
// and DigitoFinal is read only after Calcular.
std::string TBancoMercantil::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.Documento =
      Cedente().Agencia() + Modalidade() + titulo.Carteira() + ZerosADireita(titulo.NossoNumero(), 6, "Nosso Número");
  m.Calcular();
  return std::to_string(m.DigitoFinal);
}

// With the same title the result is "0001" "22" "06" "123456" and the digit. An agency over four
// characters or a number over six raises an exception; the wallet is neither padded nor checked,
// so the width of 15 relies on it having two characters.
std::string TBancoMercantil::MontarNossoNumeroCompleto(const TTitulo& titulo) {
  return ZerosADireita(Cedente().Agencia(), 4, "Agência") + Modalidade() + titulo.Carteira() +
         ZerosADireita(titulo.NossoNumero(), 6, "Nosso Número") + CalcularDigitoVerificador(titulo);
}

std::string TBancoMercantil::MontarCodigoBarras(const TTitulo& titulo) {
  // The free field has 25 positions: 15 of the full number, 9 of the beneficiary code and a last
  // one that is "0" when the title has a discount above zero and "2" otherwise.
  const std::string campoLivre = MontarNossoNumeroCompleto(titulo) +
                                 ZerosADireita(Cedente().CodigoCedente, 9, "Código do beneficiário") +
                                 (titulo.ValorDesconto.Raw() > 0 ? "0" : "2");
  // The call is qualified because this method has the same name and would hide the free function.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

std::string TBancoMercantil::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Drops the agency, leaving modality, wallet, number and digit: "00012206123456" plus its digit
  // prints as "2206123456" plus the digit. The agency is padded to four, so the cut falls at the
  // same place for a shorter one.
  return MontarNossoNumeroCompleto(titulo).substr(4);
}

std::string TBancoMercantil::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // Gives "0001-9/123456789". The beneficiary code appears as stored, without the zeros the
  // barcode adds.
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::string TBancoMercantil::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  switch (static_cast<CampoMercantil>(campo)) {
    // Follows the fine's percentage alone: anything above zero writes "092".
    case CampoMercantil::Multa: return titulo.PercentualMulta > 0 ? "092" : "000";
    case CampoMercantil::NossoNumero: return MontarNossoNumeroCompleto(titulo);
    // Uses the occurrence stored in the title, looked up in this bank's own table.
    case CampoMercantil::Movimento: return CodigoDaRemessa(kMovimentos, titulo.OcorrenciaOriginal.Tipo, false);
    // An empty instruction fills its two columns with "00"; one longer than two characters stops
    // the record with an exception naming the field.
    case CampoMercantil::Instrucao1: return ZerosADireita(titulo.Instrucao1, 2, "Instrução 1");
    case CampoMercantil::Instrucao2: return ZerosADireita(titulo.Instrucao2, 2, "Instrução 2");
    case CampoMercantil::Endereco: return s.Logradouro + s.Numero;
    // Punctuation goes before the width is checked, so "01310-100" fits as "01310100". An empty
    // CEP gives eight zeros.
    case CampoMercantil::CEP: return ZerosADireita(SoDigitos(s.CEP), 8, "CEP do pagador");
  }
  // Reached only by a number that matches no enumerator; the field is then empty text.
  return {};
}

// Code 6 gives toRetornoLiquidado. The last argument is the kind meant for a code the table lacks.
TTipoOcorrencia TBancoMercantil::CodOcorrenciaToTipo(int codigo) const {
  return TipoDoCodigo(codigo, {kOcorrencias}, T::toTipoOcorrenciaNenhum);
}

std::string TBancoMercantil::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  return CodigoDoTipo(tipo, {kOcorrencias}, "");
}

// Goes from kind to code, then from code to row: toRetornoLiquidado gives 6 and then
// "06-Liquidado".
std::string TBancoMercantil::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  // A kind without a row has empty code text, which counts as 0. No row uses 0, so the lookup
  // below finds nothing and the text after the dash stays empty; a row with code 0 would break
  // that.
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, {kOcorrencias});
  return ZerosAEsquerda(std::to_string(codigo), 2) + "-" + (l ? std::string(l->texto) : std::string());
}

}  // namespace qv::boleto
