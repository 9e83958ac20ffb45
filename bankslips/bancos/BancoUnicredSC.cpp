/*
 * Sends Unicred's slips out under Bradesco's bank number, 237. The constructor lets
 * TBancoUnicredRS set itself up and then replaces the bank's identity, field sizes and CNAB 400
 * detail columns. Only two answers are computed here, the barcode's free field and the species
 * code; the nosso número composition and the interest, discount and fine codes stay those of the
 * base class. The detail record is laid out by a column table, whose rows must go on covering
 * columns 1 to 400 without gap or overlap.
 */
#include "bankslips/bancos/BancoUnicredSC.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

constexpr TLinhaEspecie kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                                 {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Unicred's CNAB 400 remittance through Bradesco.
constexpr TColunaDetalhe400 kDetalheUnicredSC[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Constante, F::Texto, "009"},
    {25, 25, D::Constante, F::Texto, "0"},
    {26, 29, D::Agencia, F::ZerosDoNumero},
    {30, 36, D::Conta, F::ZerosDoNumero},
    {37, 37, D::ContaDigito},
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "000"},
    {66, 66, D::IndicadorMulta},
    {67, 70, D::PercentualMultaSeHouver},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa, F::Zeros},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::Constante, F::Texto, "2"},
    {94, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "2"},
    {107, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "000"},
    {143, 147, D::Constante, F::Texto, "00000"},
    {148, 149, D::EspecieDoc},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 326, D::Mensagem1},
    {327, 334, D::SacadoCEP},
    {335, 354, D::SacadoBairro},
    {355, 392, D::SacadoCidade},
    {393, 394, D::SacadoUF},
    {395, 400, D::Sequencia},
};

}  // namespace

// The assignments run after the base constructor, so they win over the values it set; a field not
// named here keeps what TBancoUnicredRS gave it.
TBancoUnicredSC::TBancoUnicredSC(TBancoBoleto& owner) : TBancoUnicredRS(owner) {
  Digito = 2;
  Nome = "BRADESCO";
  ColunasDetalhe400 = kDetalheUnicredSC;
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  CodParametroMovimento = "MX";
  ModuloMultiplicadorFinal = 7;
}

std::string TBancoUnicredSC::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string& conta = c.Conta();
  // The parts add up to 4 + 2 + 11 + 7 + 1 = 25 positions, the length of a barcode's free field.
  // An account longer than seven characters is cut to its last seven, so "123456789" goes as
  // "3456789", while "4521" is padded to "0004521".
  return ZerosAEsquerda(SoDigitos(c.Agencia()), TamanhoAgencia) + CodigoCarteira(titulo) +
         ZerosAEsquerda(titulo.NossoNumero(), 11) +
         ZerosAEsquerda(conta.size() > 7 ? conta.substr(conta.size() - 7) : conta, 7) + "0";
}

std::string TBancoUnicredSC::DefineEspecieDoc(const TTitulo& titulo) const {
  // Blanks around the species would miss the table: " DM " is looked up as "DM" and gives "01".
  const std::string_view especie = Apara(titulo.EspecieDoc);
  return CodigoDaEspecie(kEspecies, especie, titulo.EspecieDoc);
}

}  // namespace qv::boleto
