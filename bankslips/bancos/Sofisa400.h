#pragma once
// Banco Sofisa's CNAB 400 detail record (type 1), which it takes alike through Santander and through Itaú but
// for the fields each writes its own way, and the message record of type 2 both follow it with.

#include <string>
#include <string_view>

#include "bankslips/BancoClass.h"

namespace qv::boleto {
class TCedente;
}

namespace qv::boleto::sofisa {

// The fields of the detail no column kind says: those the two write alike (Campo400) and each one's own.
enum class Campo {
  Inscricao = 1, CodigoTransmissao, Multa, DiasMulta, Movimento, DiasProtesto,
  // Each one's own.
  NossoNumero, Carteira, Banco, Agencia, Especie, Pessoa, PagadorDocumento
};
constexpr int operator+(Campo c) { return static_cast<int>(c); }

namespace colunas400 {
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

inline constexpr TColunaDetalhe400 kDetalhe[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Texto, {}, +Campo::Inscricao},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::DoBanco, F::Texto, {}, +Campo::CodigoTransmissao},
    {38, 62, D::SeuNumero},
    {63, 73, D::Zeros},
    {74, 86, D::DoBanco, F::Texto, {}, +Campo::NossoNumero},
    {87, 89, D::Brancos},
    {90, 90, D::IndicadorMulta},
    {91, 103, D::DoBanco, F::Numero, "PercentualMulta", +Campo::Multa},
    {104, 105, D::DoBanco, F::Numero, "Dias da multa", +Campo::DiasMulta},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Numero, "Carteira", +Campo::Carteira},
    {109, 110, D::DoBanco, F::Texto, {}, +Campo::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::DoBanco, F::Texto, {}, +Campo::Banco},
    {143, 147, D::DoBanco, F::Zeros, {}, +Campo::Agencia},
    {148, 149, D::DoBanco, F::Direita, {}, +Campo::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::Instrucao2, F::Zeros},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +Campo::Pessoa},
    {221, 234, D::DoBanco, F::Zeros, "CNPJ/CPF do pagador", +Campo::PagadorDocumento},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 326, D::SacadoBairro},
    {327, 334, D::SacadoCEPDigitos},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::SacadoNome},
    {382, 391, D::Brancos},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +Campo::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};
inline constexpr TColunaDetalhe400 kChaveNFe[] = {{401, 444, D::ChaveNFe}};
}  // namespace colunas400

// The days from the due date to `data`, 0 for a date on or before it.
int DiasApos(qv::data::Date vencimento, qv::data::Date data);
// A field the two write alike, empty for another.
std::string Campo400(Campo campo, const TCedente& cedente, const TTitulo& titulo);
// The message record of the title's first five lines, 69 columns each, at `sequencia`, in capitals; empty text
// for a title without messages. `id` names the title in errors.
std::string RegistroMensagem400(const TTitulo& titulo, int sequencia, std::string_view id);

}  // namespace qv::boleto::sofisa
