#pragma once
// The columns of Unicred's CNAB 240 remittance segments P, Q and R (FEBRABAN's charging remittance as Unicred
// fills it) that Unicred RS and Unicred do Brasil write alike. Their fields no column kind says are asked of the
// bank's CampoDetalhe400 by the numbers of CampoUnicred240.

#include "bankslips/BancoClass.h"

namespace qv::boleto::unicred {

enum class CampoUnicred240 {
  // The remittance's nosso número and its digit in eleven, zeros after it; the protest's days; the fine in
  // cents by its code.
  NossoNumero = 100, DiasProtesto, Multa,
  // Unicred do Brasil's: whether the title is pledged, its interest and its protest or negativation code.
  Caucionada, ValorMoraJuros, CodigoProtesto
};
constexpr int operator+(CampoUnicred240 c) { return static_cast<int>(c); }

namespace colunas240 {
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Segment P, 18-107: the beneficiary, the nosso número, the wallet, the title's number, due date and value.
inline constexpr TColunaDetalhe400 kTitulo[] = {
    {18, 22, D::AgenciaDada, F::Zeros},
    {23, 23, D::AgenciaDigito},
    {24, 35, D::ContaDada, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Constante, F::Texto, "0"},
    {38, 48, D::DoBanco, F::Texto, {}, +CampoUnicred240::NossoNumero},
    {49, 56, D::Brancos},
    {57, 58, D::Carteira, F::Zeros},
    {59, 62, D::Brancos},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Brancos},
    {107, 107, D::Constante, F::Texto, "N"},
};
// Segment P, 109-118: acceptance, the document's date and the interest's code.
inline constexpr TColunaDetalhe400 kAceiteJuros[] = {
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraJuros},
    {119, 126, D::DataMoraJurosSeHouver},
};
// Segment P, 142-220: the discount, the rebate and the seu número.
inline constexpr TColunaDetalhe400 kDescontoSeuNumero[] = {
    {142, 142, D::CodigoDesconto},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::Brancos},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
};
// Segment P, 224-240.
inline constexpr TColunaDetalhe400 kFinalP[] = {
    {224, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// Segment Q: the payer's kind, FEBRABAN's payer columns, the guarantor.
inline constexpr TColunaDetalhe400 kTipoPagador[] = {{18, 18, D::TipoPessoaSacado}};
inline constexpr TColunaDetalhe400 kAvalista[] = {
    {154, 154, D::TipoAvalistaPeloDocumento},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 240, D::Brancos},
};
inline constexpr auto kSegmentoQ = JuntaColunas400(kTipoPagador, kPagadorSegmentoQ240, kAvalista);
// Segment R, for a title with a fine: no second or third discount, the fine's code, date and amount.
inline constexpr TColunaDetalhe400 kMultaR[] = {
    {66, 66, D::CodigoMulta},
    {67, 74, D::DataMultaCodigo},
    {75, 89, D::DoBanco, F::Numero, "Multa", +CampoUnicred240::Multa},
    {90, 240, D::Brancos},
};
inline constexpr auto kSegmentoR = JuntaColunas400(kSemDescontosSegmentoR240, kMultaR);

}  // namespace colunas240
}  // namespace qv::boleto::unicred
