#pragma once
// The runs of columns of Bradesco's CNAB 240 remittance segments P, Q and R (FEBRABAN's charging remittance,
// layout 084, as Bradesco fills it) that the banks on its rules write alike, for their own tables.

#include "bankslips/BancoClass.h"

namespace qv::boleto::bradesco::colunas240 {
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Segment P, 18-56: the beneficiary's agency and account, the wallet and the nosso número.
inline constexpr TColunaDetalhe400 kContaNossoNumero[] = {
    {18, 22, D::Agencia, F::Zeros},       {23, 23, D::AgenciaDigito, F::Zeros}, {24, 35, D::ContaDada, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},   {37, 37, D::Brancos},                 {38, 40, D::Carteira, F::Zeros},
    {41, 45, D::Constante, F::Texto, "00000"}, {46, 56, D::NossoNumero, F::Zeros},
};
// Segment P, 59-240: the issue, the title's amounts and dates, its interest, discount, protest and write-off.
inline constexpr TColunaDetalhe400 kTitulo[] = {
    {59, 60, D::Constante, F::Texto, "11"},
    {61, 61, D::ResponsavelEmissao},
    {62, 62, D::ResponsavelEmissao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "000000"},
    {107, 108, D::EspecieDoc},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraJuros},
    {119, 126, D::DataMoraJuros},
    {127, 141, D::ValorMoraJurosOuZero},
    {142, 142, D::CodigoDesconto},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumeroOuDocumento},
    {221, 221, D::TipoDiasProtestoOuNenhum, F::Texto, "3"},
    {222, 223, D::DiasDeProtestoSeHouver},
    {224, 224, D::CodigoBaixa, F::Texto, "12"},
    {225, 227, D::DiasDeBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// Segment R, 66-89: the fine, after the second and third discounts.
inline constexpr TColunaDetalhe400 kMulta[] = {
    {66, 66, D::CodigoMulta},
    {67, 74, D::DataMultaCodigo},
    {75, 89, D::PercentualMultaSeHouver},
};

}  // namespace qv::boleto::bradesco::colunas240
