/*
 * Checks the note record TNFSe: the values a new note starts with, what Clear resets and what it
 * leaves, and how LinkNFSe fills a link template from the note and a parameter record. Each test
 * builds its own note, so nothing passes from one test to the next. Within the link test one
 * TLinkNFSeParam is changed step by step, so its later checks depend on the fields set before
 * them.
 */
#include "nfse/provider/core/NFSe.h"

#include <gtest/gtest.h>

namespace nfsex_nota_test {

using namespace nfse::provider;

// IssRetido starts as stNormal in the service's amounts but as stRetencao in the intermediary, so
// one shared default for that field would fail here.
TEST(TNFSe, NovaNotaTemOsValoresDeUmaNotaEmBranco) {
  TNFSe n;
  EXPECT_EQ(n.NaturezaOperacao, no1);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.EmpreitadaGlobal, EgOutros);
  EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(n.Intermediario.IssRetido, stRetencao);
  EXPECT_EQ(n.Producao, snSim);
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  EXPECT_FALSE(n.Servico.PrestadoEmViasPublicas);
  EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
  // New appends the item and hands it back by reference: the count goes from 0 to 1 and the unit
  // is already "UN".
  TItemServicoCollectionItem& item = n.Servico.ItemServico.New();
  EXPECT_EQ(item.Unidade, "UN");
  EXPECT_EQ(n.Servico.ItemServico.Count(), 1);

  // SetCnpj and Cnpj() work on the CpfCnpj field itself, so a value written either way is read the
  // other way. No length is enforced: "123" comes back as it is.
  TIdentificacao id;
  id.SetCnpj("12345678000195");
  EXPECT_EQ(id.CpfCnpj, "12345678000195");
  id.CpfCnpj = "123";
  EXPECT_EQ(id.Cnpj(), "123");
}

TEST(TNFSe, ClearEsvaziaAsListasEGuardaAsPartes) {
  TNFSe n;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.RazaoSocial = "Prestadora Ltda";
  n.Tomador.RazaoSocial = "Tomador SA";
  // Raw currency counts ten-thousandths, so 1000000 is the 100 compared after Clear.
  n.Servico.Valores.ValorServicos = Currency::FromRaw(1000000);
  n.Servico.ItemServico.New().Descricao = "Consultoria";
  n.Servico.Deducao.New();
  n.CondicaoPagamento.Parcelas.New();
  n.Quartos.New();
  n.email.New();
  n.Despesa.New();
  n.Genericos.New();
  n.Numero = "77";
  n.NaturezaOperacao = no5;
  n.OptanteSimplesNacional = snSim;
  n.RpsSubstituido.Numero = "5";
  n.NfseCancelamento.DataHora = 45000;
  n.Link = "https://exemplo";

  n.Clear();
  EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
  EXPECT_EQ(n.Servico.Deducao.Count(), 0);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 0);
  // Counts cannot be negative, so a sum of 0 proves that all four lists are empty.
  EXPECT_EQ(n.Quartos.Count() + n.email.Count() + n.Despesa.Count() + n.Genericos.Count(), 0);
  EXPECT_EQ(n.Numero, "");
  EXPECT_EQ(n.NaturezaOperacao, no1);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.RpsSubstituido.Numero, "");
  EXPECT_EQ(n.NfseCancelamento.DataHora, 0);
  // Parties, amounts and what Clear does not name stay.
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
  EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora Ltda");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomador SA");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, 100);
  EXPECT_EQ(n.Link, "https://exemplo");
}

TEST(TNFSeLinkNFSe, MarcadoresDoModelo) {
  TNFSe n;
  n.Numero = "123";
  n.CodigoVerificacao = "AB-12.cd";
  n.ChaveAcesso = "35240312345678000195";
  n.Servico.Valores.ValorLiquidoNfse = Currency::FromRaw(12345000);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "998877";
  n.infNFSe.ID = "NFS123";
  n.DataEmissao = dfe::EncodeDateTime(2024, 3, 5, 14, 30, 0);

  // A null parameter record gives an empty link instead of failing.
  EXPECT_EQ(n.LinkNFSe(nullptr), "");

  TLinkNFSeParam p;
  p.ProLinkURL = "https://nfse.exemplo/consulta";
  EXPECT_EQ(n.LinkNFSe(&p), "https://nfse.exemplo/consulta");

  // A marker is replaced at each place it occurs, not just the first.
  p.ProLinkURL = "n=%NumeroNFSe%&again=%NumeroNFSe%";
  EXPECT_EQ(n.LinkNFSe(&p), "n=123&again=123");

  // The amount comes from ValorLiquidoNfse: raw 12345000 is 1234.5, written with a point and no
  // padding zeros. The alphanumeric form of the code drops "-" and ".", and the municipality loses
  // accents, spaces and capitals.
  p.ProLinkURL =
      "%CodVerif%|%CodVerifSoAlfanum%|%ChaveAcesso%|%ValorServico%|%Cnpj%|%CnpjComMascara%|%InscMunic%|"
      "%xMunicipio%|%ID%";
  p.xMunicipio = "São José do Alegre";
  EXPECT_EQ(n.LinkNFSe(&p),
            "AB-12.cd|AB12cd|35240312345678000195|1234.5|12345678000195|12.345.678/0001-95|998877|"
            "saojosedoalegre|NFS123");

  // The record's own fields win; a CPF takes the CPF mask.
  p.ProLinkURL = "%NumeroNFSe%/%CnpjComMascara%";
  p.NumNFSe = "9";
  // Eleven digits select the 3-3-3-2 mask; the fourteen digits used above gave the CNPJ mask.
  p.CNPJ = "12345678909";
  EXPECT_EQ(n.LinkNFSe(&p), "9/123.456.789-09");

  // Ambiente other than 0 takes the test template.
  p.Ambiente = 1;
  // The date format is the text between the colon and the closing percent sign.
  p.HomLinkURL = "hom?d=%DataEmissao:yyyy-mm-dd%&e=%DataEmissao:yyyy-mm-dd%";
  EXPECT_EQ(n.LinkNFSe(&p), "hom?d=2024-03-05&e=2024-03-05");
  // Format letters work in capitals as well.
  p.HomLinkURL = "d=%DataEmissao:DD/MM/YYYY%";
  EXPECT_EQ(n.LinkNFSe(&p), "d=05/03/2024");
  // With no format after the colon the date falls back to day/month/year.
  p.HomLinkURL = "v=%DataEmissao:%";
  EXPECT_EQ(n.LinkNFSe(&p), "v=05/03/2024");
}

}  // namespace nfsex_nota_test
