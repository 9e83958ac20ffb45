/*
 * Fills a note the caller owns with one fixed service sale and hands the same reference back, so a
 * test supplies just the number, series, municipality and description.
 */
#pragma once
// The RPS the classic engine's tests send: a service of the issuer of the test municipalities to a
// company taker in Fortaleza.

#include <string>

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSe.h"

namespace nfse::classic::teste {

// Fields not assigned here keep what the note already held, so a reused note can carry old values.
inline TNFSe& PreencherRps(TNFSe& n, int numero, const std::string& serie, int municipio,
                           const std::string& discriminacao) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = serie;
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0);
  n.Competencia = "11/05/2024";
  n.Prestador.Cnpj = "11222333000181";
  n.Prestador.InscricaoMunicipal = "12345";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(100);
  // These amounts agree by hand: 5 percent of 100 is 5, and the net stays at 100. Change them
  // together.
  n.Servico.Valores.ValorIss = Currency::FromDouble(5);
  n.Servico.Valores.ValorLiquidoNfse = Currency::FromDouble(100);
  n.Servico.Valores.Aliquota = 5;
  n.Servico.ItemListaServico = "07.02";
  n.Servico.Discriminacao = discriminacao;
  n.Servico.CodigoMunicipio = std::to_string(municipio);
  n.Servico.CodigoCnae = "4330404";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "44555666000199";
  n.Tomador.RazaoSocial = "Tomadora & Filhos Ltda";
  n.Tomador.Endereco.Endereco = "Rua das Flores";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "2304400";
  n.Tomador.Endereco.UF = "CE";
  n.Tomador.Endereco.CEP = "60000-000";
  return n;
}

}  // namespace nfse::classic::teste
