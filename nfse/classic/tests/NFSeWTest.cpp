#include "nfse/classic/NFSeW.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace classic_escrita_test {

using namespace nfse::classic;

namespace {

// A filled RPS: number "RPS-15", series "A1", a taker by CNPJ and one service at a rate of 5.
void Preencher(TNFSe& n) {
  n.IdentificacaoRps.Numero = "RPS-15";
  n.IdentificacaoRps.Serie = "A1";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0);
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.Prestador.InscricaoMunicipal = "12345";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(100);
  n.Servico.Valores.ValorIss = Currency::FromDouble(5);
  n.Servico.Valores.Aliquota = 5;
  n.Servico.ItemListaServico = "07.01";
  n.Servico.Discriminacao = "Pintura;Reboco";
  n.Servico.CodigoMunicipio = "3550308";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  n.Tomador.RazaoSocial = "Tomadora Ltda";
}

struct Escrita {
  std::unique_ptr<TNFSe> nfse = std::make_unique<TNFSe>();
  std::unique_ptr<TNFSeW> w = std::make_unique<TNFSeW>(*nfse);
  bool ok = false;
  std::string xml() const { return w->NFSeWClass().Gerador.ArquivoFormatoXML; }
  const std::vector<std::string>& alertas() const { return w->NFSeWClass().Gerador.ListaDeAlertas; }
};

Escrita Escrever(TnfseProvedor p, void (*ajuste)(TNFSe&) = nullptr, const std::string& prefixo4 = {}) {
  Escrita e;
  Preencher(*e.nfse);
  if (ajuste) ajuste(*e.nfse);
  e.w->SetLayOutXML(Tracos(p).layout);
  TNFSeWClass& c = e.w->NFSeWClass();
  c.Provedor = p;
  c.URL = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
  c.Identificador = "Id";
  c.Prefixo4 = prefixo4;
  e.ok = e.w->GerarXml();
  return e;
}

bool Tem(const std::string& xml, const std::string& trecho) { return xml.find(trecho) != std::string::npos; }

}  // namespace

TEST(TNFSeWHolder, TrocaOEscritorSoQuandoOLayoutMuda) {
  TNFSe nfse;
  TNFSeW w(nfse);
  EXPECT_EQ(w.LayOutXML(), loNone);

  w.SetLayOutXML(loABRASFv1);
  TNFSeWClass* v1 = &w.NFSeWClass();
  v1->Prefixo4 = "ns4:";
  w.SetLayOutXML(loABRASFv1);
  EXPECT_EQ(&w.NFSeWClass(), v1) << "same layout keeps the writer and its settings";
  EXPECT_EQ(w.NFSeWClass().Prefixo4, "ns4:");

  w.SetLayOutXML(loABRASFv2);
  EXPECT_EQ(w.NFSeWClass().NFSe, &nfse);
  w.SetLayOutXML(loABRASFv1);
  EXPECT_EQ(w.NFSeWClass().NFSe, &nfse);
  EXPECT_TRUE(w.NFSeWClass().Prefixo4.empty()) << "v1 -> v2 -> v1 gives a fresh writer";
  EXPECT_EQ(w.NFSeWClass().VersaoDados, "1.0");
  EXPECT_EQ(w.NFSeWClass().QuebradeLinha, ";");
}

TEST(TNFSeWHolder, LayoutsSemEscritorRecusam) {
  TNFSe nfse;
  TNFSeW w(nfse);
  struct Caso {
    TLayOutXML layout;
    bool limpar;
  };
  for (const Caso c : {Caso{loNone, false}, Caso{loElotech, false}, Caso{loABRASFv1, true}}) {
    w.SetLayOutXML(c.layout);
    if (c.limpar) w.Clear();
    EXPECT_EQ(w.LayOutXML(), c.limpar ? loNone : c.layout);
    try {
      w.GerarXml();
      ADD_FAILURE() << "layout " << c.layout;
    } catch (const dfe::EDFeException& e) {
      EXPECT_STREQ(e.what(), "TNFSeWClass.GerarXml, não implementado");
    }
    try {
      w.NFSeWClass().ObterNomeArquivo();
      ADD_FAILURE();
    } catch (const dfe::EDFeException& e) {
      EXPECT_STREQ(e.what(), "TNFSeWClass.ObterNomeArquivo, não implementado");
    }
  }
  // The holder stays usable.
  w.SetLayOutXML(loABRASFv1);
  w.NFSeWClass().Provedor = proGINFES;
  EXPECT_NO_THROW(w.GerarXml());
}

TEST(TNFSeW_ABRASFv1, IdentificadorENomeDoArquivo) {
  struct Caso {
    TnfseProvedor provedor;
    const char* id;
    const char* arquivo;
  };
  for (const Caso c : {Caso{proGINFES, "15A1", "151.xml"}, Caso{proRecife, "rps15", "15.xml"},
                       Caso{proSalvador, "rps15", "15.xml"}, Caso{proSmarAPDv1, "rps15", "15.xml"}}) {
    Escrita e = Escrever(c.provedor);
    EXPECT_EQ(e.nfse->InfID.ID, c.id) << c.provedor;
    EXPECT_EQ(e.w->NFSeWClass().ObterNomeArquivo(), c.arquivo) << c.provedor;
    EXPECT_TRUE(Tem(e.xml(), std::string("<InfRps Id=\"") + c.id + "\">")) << e.xml();
  }
  // An Id without digits gives ".xml" alone.
  Escrita e = Escrever(proGINFES);
  e.nfse->InfID.ID = "abc";
  EXPECT_EQ(e.w->NFSeWClass().ObterNomeArquivo(), ".xml");
  // proNFSeBrasil's Id attribute is the number as typed.
  EXPECT_TRUE(Tem(Escrever(proNFSeBrasil).xml(), "<InfRps Id=\"RPS-15\">"));
}

TEST(TNFSeW_ABRASFv1, RaizPrefixoEDuasEscritasIguais) {
  Escrita semPrefixo = Escrever(proGINFES);
  EXPECT_EQ(semPrefixo.xml().rfind("<Rps xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><InfRps", 0), 0u)
      << semPrefixo.xml();
  Escrita prefixo = Escrever(proGINFES, nullptr, "ns4:");
  EXPECT_EQ(prefixo.xml().rfind("<Rps xmlns:ns4=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ns4:InfRps", 0),
            0u)
      << prefixo.xml();
  EXPECT_TRUE(Tem(prefixo.xml(), "<ns4:IdentificacaoRps><ns4:Numero>15</ns4:Numero>"));
  EXPECT_TRUE(Tem(prefixo.xml(), "</ns4:InfRps></Rps>"));
  for (TnfseProvedor p : {proBetha, proNFSeBrasil}) EXPECT_EQ(Escrever(p).xml().rfind("<Rps><InfRps", 0), 0u) << p;

  Escrita duas = Escrever(proGINFES);
  const std::string primeira = duas.xml();
  duas.w->GerarXml();
  EXPECT_EQ(duas.xml(), primeira);
}

TEST(TNFSeW_ABRASFv1, AliquotaEValoresPorProvedor) {
  struct Caso {
    TnfseProvedor provedor;
    const char* trecho;
  };
  for (const Caso c : {
           Caso{proGINFES, "<Aliquota>0.0500</Aliquota>"},     // optant: required, divided by 100
           Caso{proISSNet, "<Aliquota>5.0000</Aliquota>"},
           Caso{proThema, "<Aliquota>0.0500</Aliquota>"},
           Caso{proNFSeBrasil, "<Aliquota>5.00</Aliquota>"},
           Caso{proGINFES, "<ValorDeducoes>0.00</ValorDeducoes>"},  // required amounts
           Caso{proRecife, "<ValorDeducoes>0.00</ValorDeducoes><ValorTotalRecebido>0.00</ValorTotalRecebido>"},
           Caso{proBetha, "<ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido>"},
           Caso{proISSNet, "<MunicipioPrestacaoServico>3550308</MunicipioPrestacaoServico>"},
           Caso{proISSNet, "<ItemListaServico>0701</ItemListaServico>"},
           Caso{proSimplISS, "<ItemListaServico>7.01</ItemListaServico>"},
           Caso{proGINFES, "<ItemListaServico>07.01</ItemListaServico>"},
           Caso{proISSNet, "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
           Caso{proBetha, "<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"},
       }) {
    Escrita e = Escrever(c.provedor, [](TNFSe& n) { n.OptanteSimplesNacional = snSim; });
    EXPECT_TRUE(Tem(e.xml(), c.trecho)) << c.provedor << " " << c.trecho << "\n" << e.xml();
  }
  // A zero rate is left out where optional and written where required (proRecife: unless optant).
  struct Zero {
    TnfseProvedor provedor;
    TnfseSimNao optante;
    bool escrita;
  };
  for (const Zero z : {Zero{proGINFES, snNao, false}, Zero{proGINFES, snSim, true}, Zero{proRecife, snSim, false},
                       Zero{proRecife, snNao, true}, Zero{proAbaco, snSim, false}, Zero{proWebISS, snNao, true}}) {
    static TnfseSimNao optante;
    optante = z.optante;
    const std::string xml = Escrever(z.provedor, [](TNFSe& n) {
                              n.Servico.Valores.Aliquota = 0;
                              n.OptanteSimplesNacional = optante;
                            }).xml();
    EXPECT_EQ(Tem(xml, "<Aliquota>0.0000</Aliquota>"), z.escrita) << z.provedor << " " << z.optante;
  }
  // proNFSeBrasil has neither the item, the net amount nor the withheld ISS amount.
  const std::string brasil = Escrever(proNFSeBrasil).xml();
  for (const char* ausente : {"<ItemListaServico>", "<ValorLiquidoNfse>", "<OptanteSimplesNacional>"})
    EXPECT_FALSE(Tem(brasil, ausente)) << ausente;
}

TEST(TNFSeW_ABRASFv1, TomadorEDiscriminacao) {
  // ";" becomes the line-break marker; the empty taker is an empty element with no alert.
  Escrita vazio = Escrever(proGINFES, [](TNFSe& n) { n.Tomador = TDadosTomador{}; });
  EXPECT_TRUE(Tem(vazio.xml(), "<Discriminacao>Pintura;Reboco</Discriminacao>"));
  EXPECT_TRUE(Tem(vazio.xml(), "</Prestador><Tomador/></InfRps>")) << vazio.xml();
  EXPECT_TRUE(vazio.ok) << (vazio.alertas().empty() ? "" : vazio.alertas().front());

  auto exterior = [](TNFSe& n) {
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = "99";
    n.Tomador.Endereco.UF = "EX";
    n.Tomador.Endereco.Endereco = "Rua Fora";
  };
  const std::string ex = Escrever(proGINFES, exterior).xml();
  EXPECT_FALSE(Tem(ex, "<IdentificacaoTomador>"));
  EXPECT_TRUE(Tem(ex, "<RazaoSocial>Tomadora Ltda</RazaoSocial><Endereco><Endereco>Rua Fora</Endereco>"));
  EXPECT_TRUE(Tem(Escrever(proISSNet, exterior).xml(), "<IdentificacaoTomador><InscricaoMunicipal>99"));

  // 11 digits -> Cpf, 12 -> Cnpj with the size alert.
  EXPECT_TRUE(Tem(Escrever(proGINFES, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; })
                      .xml(),
                  "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"));
  Escrita doze = Escrever(proGINFES, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123456789012"; });
  EXPECT_TRUE(Tem(doze.xml(), "<Cnpj>123456789012</Cnpj>"));
  EXPECT_FALSE(doze.ok);
}

TEST(TNFSeW_ABRASFv1, OnzeItensDoSimplISSGeramUmAlerta) {
  Escrita e = Escrever(proSimplISS, [](TNFSe& n) {
    for (int i = 0; i < 11; ++i) {
      TItemServicoCollectionItem& item = n.Servico.ItemServico.New();
      item.Descricao = "Item " + std::to_string(i);
      item.Quantidade = Currency::FromDouble(1);
      item.ValorUnitario = Currency::FromDouble(10);
    }
  });
  std::size_t grupos = 0;
  for (std::size_t p = 0; (p = e.xml().find("<ItensServico>", p)) != std::string::npos; ++p) ++grupos;
  EXPECT_EQ(grupos, 11u);
  ASSERT_EQ(e.alertas().size(), 1u);
  EXPECT_TRUE(Tem(e.alertas()[0], "Número de ocorrências maior que o máximo permitido - Máximo 10"));
  EXPECT_FALSE(e.ok);
}

std::size_t Conta(const std::string& xml, const std::string& trecho) {
  std::size_t n = 0;
  for (std::size_t p = 0; (p = xml.find(trecho, p)) != std::string::npos; ++p) ++n;
  return n;
}

void TresItens(TNFSe& n) {
  for (int i = 0; i < 3; ++i) {
    TItemServicoCollectionItem& item = n.Servico.ItemServico.New();
    item.Discriminacao = "Parte " + std::to_string(i);
    item.ValorServicos = Currency::FromDouble(10);
    item.ItemListaServico = "07.01";
  }
}

TEST(TNFSeW_ABRASFv2, CasosPorProvedor) {
  struct Caso {
    TnfseProvedor provedor;
    void (*ajuste)(TNFSe&);
    const char* presente;
    const char* ausente;
  };
  const Caso casos[] = {
      // An RPS of type trNone has no inner Rps, while the declaration and the service are written.
      {proABRASFv2, [](TNFSe& n) { n.IdentificacaoRps.Tipo = trNone; }, "<InfDeclaracaoPrestacaoServico><Competencia>",
       "<IdentificacaoRps>"},
      {proABRASFv2, nullptr, "<Rps Id=\"rps15A1\"><IdentificacaoRps><Numero>15</Numero><Serie>A1</Serie><Tipo>1</Tipo>",
       nullptr},
      // proAdm's optant flag is the opposite of the others', and its second flag is IncentivadorCultural.
      {proAdm, [](TNFSe& n) { n.OptanteSimplesNacional = snSim; },
       "<OptanteSimplesNacional>0</OptanteSimplesNacional><IncentivadorCultural>1</IncentivadorCultural>", nullptr},
      {proABRASFv2, [](TNFSe& n) { n.OptanteSimplesNacional = snSim; },
       "<OptanteSimplesNacional>1</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>", nullptr},
      // The default discounts come conditional first.
      {proABRASFv2, [](TNFSe& n) {
         n.Servico.Valores.DescontoCondicionado = Currency::FromDouble(1);
         n.Servico.Valores.DescontoIncondicionado = Currency::FromDouble(2);
       },
       "<DescontoCondicionado>1.00</DescontoCondicionado><DescontoIncondicionado>2.00</DescontoIncondicionado>",
       nullptr},
      {ProTecnos, nullptr, "<BaseCalculoCRS>0.00</BaseCalculoCRS><IrrfIndenizacao>0.00</IrrfIndenizacao>", nullptr},
      {ProTecnos, nullptr, "<ConstrucaoCivil><CodigoObra/><Art/></ConstrucaoCivil>", nullptr},
      {proAbacov2, nullptr, "<ExigibilidadeISS>1</ExigibilidadeISS>", "<CodigoPais>"},
      {proAbacov2, [](TNFSe& n) {
         n.Servico.ExigibilidadeISS = exiExportacao;
         n.Servico.CodigoPais = 1058;
       },
       "<CodigoPais>1058</CodigoPais>", nullptr},
      {proVitoria, [](TNFSe& n) { n.Servico.ItemListaServico = "07.015"; }, "<ItemListaServico>7.01</ItemListaServico>",
       nullptr},
      // An empty taker: TomadorServico for proAdm, Tomador for proABRASFv2, nothing for proGiss.
      {proAdm, [](TNFSe& n) { n.Tomador = TDadosTomador{}; }, "<TomadorServico/>", "<Tomador/>"},
      {proABRASFv2, [](TNFSe& n) { n.Tomador = TDadosTomador{}; }, "<Tomador/>", nullptr},
      {proGiss, [](TNFSe& n) { n.Tomador = TDadosTomador{}; }, "</Prestador><OptanteSimplesNacional>", "Tomador"},
      // A state left empty keeps the identification out, but for proGoiania.
      {proABRASFv2, nullptr, "<Tomador><RazaoSocial>", "<IdentificacaoTomador>"},
      {proGoiania, nullptr, "<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>44555666000199</Cnpj>", nullptr},
      {proISSJoinville, [](TNFSe& n) {
         n.Tomador.Endereco.UF = "EX";
         n.Tomador.Endereco.Endereco = "Main Street 1";
         n.Tomador.Endereco.CodigoPais = 2496;  // Bacen's code of the United States
         n.Tomador.NifTomador = "N-77";
       },
       "<TomadorServico><NifTomador>N-77</NifTomador><RazaoSocial>Tomadora Ltda</RazaoSocial><EnderecoExterior>"
       "<CodigoPais>2496</CodigoPais><EnderecoCompletoExterior>Main Street 1</EnderecoCompletoExterior>",
       "<IdentificacaoTomador>"},
      {proABRASFv2, [](TNFSe& n) { n.Tomador.Contato.Telefone = "(11) 5555-0000"; },
       "<Contato><Telefone>1155550000</Telefone></Contato>", "<Endereco>"},
      {proVirtual, [](TNFSe& n) { n.IntermediarioServico.CpfCnpj = "11222333000181"; },
       "<CpfCnpj><Cpf/><Cnpj>11222333000181</Cnpj></CpfCnpj>", nullptr},
      {proISSDigital, [](TNFSe& n) { n.NumeroLote = "7"; }, "<Rps Id=\"RPS-15\"><InfDeclaracaoPrestacaoServico Id=\"", "xmlns=\"http://www.abrasf.org.br/ABRASF"},
      {proISSDigital, nullptr, "<Rps xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">", nullptr},
      // Three items: proSystemPro writes three Servico groups straight in the declaration, profintelISS
      // (outside 3136702) a ListaServicos before the competence and no single Servico.
      {proSystemPro, TresItens, "</Rps><Competencia>", "ListaServicos"},
      {profintelISS, TresItens, "</Rps><ListaServicos><Servico><Valores>", nullptr},
  };
  for (const Caso& c : casos) {
    const Escrita e = Escrever(c.provedor, c.ajuste);
    if (c.presente) EXPECT_TRUE(Tem(e.xml(), c.presente)) << c.provedor << " " << c.presente << "\n" << e.xml();
    if (c.ausente) EXPECT_FALSE(Tem(e.xml(), c.ausente)) << c.provedor << " " << c.ausente << "\n" << e.xml();
  }
  // proVirtual's empty Cpf beside the Cnpj draws the missing-value alert.
  const Escrita virtual_ = Escrever(proVirtual, [](TNFSe& n) { n.IntermediarioServico.CpfCnpj = "11222333000181"; });
  bool alertaCpf = false;
  for (const std::string& a : virtual_.alertas()) alertaCpf = alertaCpf || (Tem(a, "/Cpf(") && Tem(a, "Nenhum valor informado"));
  EXPECT_TRUE(alertaCpf);
  EXPECT_EQ(Conta(Escrever(proSystemPro, TresItens).xml(), "<Servico>"), 3u);
  const std::string fintel = Escrever(profintelISS, TresItens).xml();
  EXPECT_EQ(Conta(fintel, "<Servico>"), 3u);
  EXPECT_TRUE(Tem(fintel, "</ListaServicos><Competencia>"));
  EXPECT_TRUE(Tem(fintel, "<ValoresServico>"));
  EXPECT_TRUE(Tem(fintel, "<TomadorServico>"));
  const std::string varginha = Escrever(profintelISS, [](TNFSe& n) {
                                 TresItens(n);
                                 n.Servico.CodigoMunicipio = "3136702";
                               }).xml();
  EXPECT_FALSE(Tem(varginha, "ListaServicos"));
  EXPECT_EQ(Conta(varginha, "<Servico>"), 1u);
}

TEST(TNFSeW_ABRASFv2, IdentificadoresDoRps) {
  struct Caso {
    TnfseProvedor provedor;
    const char* numero;
    const char* id;
  };
  const std::string cnpj = "11222333000181";
  const Caso casos[] = {
      {ProTecnos, "15", "0000000000000015"},  // "1" + the CNPJ's digits + 16 digits
      {ProTecnos, "RPS-15", "0000000000000001"},
      {proDigifred, "15", "rps15A1"},
      {proSaatri, "15", "RPS15A11"},
      {proGovDigital, "15", "Rps15"},
      {proBethav2, "15", "rps15"},
      {proNotaInteligente, "15", "15"},
      {proVirtual, "15", ""},
      {proPronimv2, "15", ""},
      {proSigep, "15", ""},
      {proABRASFv2, "15", "15A1"},
  };
  for (const Caso& c : casos) {
    static const char* numero;
    numero = c.numero;
    Escrita e = Escrever(c.provedor, [](TNFSe& n) { n.IdentificacaoRps.Numero = numero; });
    const std::string esperado = c.provedor == ProTecnos ? "1" + cnpj + c.id : std::string(c.id);
    EXPECT_EQ(e.nfse->InfID.ID, esperado) << c.provedor << " " << c.numero;
    if (esperado.empty()) EXPECT_EQ(e.w->NFSeWClass().ObterNomeArquivo(), ".xml");
  }
  const Escrita tecnos = Escrever(ProTecnos, [](TNFSe& n) { n.IdentificacaoRps.Numero = "15"; });
  EXPECT_TRUE(Tem(tecnos.xml(), "<tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id=\"1" + cnpj +
                                    "0000000000000015\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"))
      << tecnos.xml();
}

TEST(TNFSeW_ABRASFv2, PronimSuprimeDecimaisDesdeAPrimeiraEscrita) {
  Escrita e = Escrever(proPronimv2);
  EXPECT_TRUE(Tem(e.xml(), "<ValorServicos>100</ValorServicos>")) << e.xml();
  EXPECT_TRUE(e.w->NFSeWClass().Gerador.Opcoes.SuprimirDecimais);
  e.w->GerarXml();
  EXPECT_TRUE(Tem(e.xml(), "<ValorServicos>100</ValorServicos>"));
}

}  // namespace classic_escrita_test
