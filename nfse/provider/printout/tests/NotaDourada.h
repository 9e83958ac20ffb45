/*
 * Fills a note handed in by the caller with fixed values, leaving the caller to add it to a list
 * and to change single fields afterwards. The tests compare printed text with these values, so
 * changing one here means changing the expectations too.
 */
#pragma once
// The note the provider DANFSe tests and benchmark print: every block has something to show and its link
// gives the QR code.
#include "nfse/provider/core/NFSe.h"

#include <string>

namespace nfsex_dourada {

using namespace nfse::provider;

inline const char* const kLink = "https://nfse.exemplo.gov.br/consulta?n=123&cv=AB12-CD34";

// Sets fields without clearing the others, so it expects a new note. The number is a parameter so
// that notes in a list can be told apart.
inline void NotaDourada(TNFSe& n, const std::string& numero = "123") {
  n.Numero = numero;
  n.CodigoVerificacao = "AB12-CD34";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 5);
  n.Competencia = dfe::EncodeDate(2024, 5, 1);
  n.IdentificacaoRps.Numero = "77";
  n.IdentificacaoRps.Serie = "A";
  n.Prestador.RazaoSocial = "Oficina Quorvane Serviços Ltda";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "998877";
  n.Prestador.Endereco.Endereco = "Rua das Flores";
  n.Prestador.Endereco.Numero = "10";
  n.Prestador.Endereco.Bairro = "Centro";
  n.Prestador.Endereco.xMunicipio = "Vitória";
  n.Prestador.Endereco.UF = "ES";
  n.Prestador.Endereco.CEP = "29010000";
  n.Tomador.RazaoSocial = "Cliente Tomador SA";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.Endereco.Endereco = "Av. Brasil";
  n.Tomador.Endereco.Numero = "500";
  n.Tomador.Endereco.Bairro = "Praia";
  n.Tomador.Endereco.CEP = "29100000";
  n.Tomador.Endereco.xMunicipio = "Vila Velha";
  n.Tomador.Endereco.UF = "ES";
  n.Servico.ItemListaServico = "01.07";
  n.Servico.xItemListaServico = "Suporte técnico em informática";
  n.Servico.Discriminacao = "Manutenção mensal do sistema";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromDouble(1234.5);
  v.BaseCalculo = Currency::FromDouble(1234.5);
  v.ValorLiquidoNfse = Currency::FromDouble(1234.5);
  v.ValorTotalNotaFiscal = Currency::FromDouble(1234.5);
  v.Aliquota = 2;
  // Two per cent of 1234.50 is 24.69; the three amounts have to agree when one is changed.
  v.ValorIss = Currency::FromDouble(24.69);
  n.Link = kLink;
}

}  // namespace nfsex_dourada
