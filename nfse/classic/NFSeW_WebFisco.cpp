/*
 * Writes an RPS for WebFisco as a flat list of required fields, most of which are fixed positions
 * that stay empty or zero. The list of rows is built once, on the first call of CamposDaNota, and
 * shared by later notes, because a row holds a function that reads a note and not a value.
 * GerarXml picks the login by environment, writes it in front and then runs the rows over the
 * note. It reports success only when the generator collected no alert.
 */
#include "nfse/classic/NFSeW_WebFisco.h"

#include "engines/core/DFeDateTime.h"

#include <charconv>
#include <deque>
#include <string_view>
#include <vector>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The attribute goes on the login fields and on every row of the list, amounts included.
constexpr std::string_view kTipoWebFisco = "xsi:type=\"xsd:string\"";

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// These two have the same signature as the lambdas made by V, so a position without data can be a
// row like the others.
Variant VazioWebFisco(const TNFSe&, const T&) { return std::string(); }
Variant ZeroWebFisco(const TNFSe&, const T&) { return Currency(); }

// A note without service items has no first unit value or description: they go out zero and empty,
// with their alert, instead of the write stopping half-way.
const TItemServicoCollectionItem* PrimeiroItemWebFisco(const TNFSe& n) {
  return n.Servico.ItemServico.Count() > 0 ? &n.Servico.ItemServico.Items(0) : nullptr;
}

// The same test chooses the test account and decides whether the revenue and the start date of the
// Simples fields are filled.
bool OptanteWebFisco(const TNFSe& n) { return n.OptanteSimplesNacional == snSim; }

// The system numbers its positions: one row per position, the first ones filled by `primeiro` when
// given, the rest empty (texts) or zero (amounts).
class ListaWebFisco {
 public:
  // Each row is made with a minimum length of 1 and as required, so the field keeps its place in
  // the list even when it has nothing to say. The row stores only a pointer to the tag's
  // characters; the text itself lives in tags_.
  void Campo(TpcnTipoCampo tipo, std::string_view tag, std::int16_t max, Variant (*valor)(const TNFSe&, const T&)) {
    const std::string& t = tags_.emplace_back(tag);
    linhas_.push_back({tipo, "", t.c_str(), 1, max, 1, valor, ""});
  }
  // The range includes both ends: prefix "item" from 2 to 3 adds "item2" and "item3", and prefix
  // "f" from 1 to 1 with suffix "n" adds "f1n". Text positions are filled empty, all other types
  // with zero.
  void Posicoes(TpcnTipoCampo tipo, std::string_view prefixo, int de, int ate, std::int16_t max,
                std::string_view sufixo = {}) {
    for (int i = de; i <= ate; ++i)
      Campo(tipo, std::string(prefixo) + std::to_string(i) + std::string(sufixo), max, tipo == tcStr ? &VazioWebFisco : &ZeroWebFisco);
  }
  std::span<const LinhaCampo> Linhas() const { return linhas_; }

 private:
  // A deque does not move its elements when it grows at the end, so the pointers kept in linhas_
  // stay valid. In a vector, a short string would move together with its characters and leave the
  // earlier rows pointing at nothing. For the same reason a copy of this list must not outlive the
  // original.
  std::deque<std::string> tags_;
  std::vector<LinhaCampo> linhas_;
};

// Everything after the login, in the system's order.
const ListaWebFisco& CamposDaNota() {
  // The initialisation of a local static runs once, even with several threads. Nothing read from a
  // note may be stored here, as the list serves them all.
  static const ListaWebFisco lista = [] {
    ListaWebFisco l;
    l.Campo(tcStr, "ctr", 8, V(n.IdentificacaoRps.Numero));
    l.Campo(tcStr, "cnpj", 18, V(n.Tomador.IdentificacaoTomador.CpfCnpj));
    l.Campo(tcStr, "cnpjn", 60, V(n.Tomador.RazaoSocial));
    l.Campo(tcStr, "ie", 20, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual));
    l.Campo(tcStr, "im", 15, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal));
    l.Campo(tcStr, "lgr", 60, V(n.Tomador.Endereco.Endereco));
    l.Campo(tcStr, "num", 6, V(n.Tomador.Endereco.Numero));
    l.Campo(tcStr, "cpl", 20, V(n.Tomador.Endereco.Complemento));
    l.Campo(tcStr, "bai", 40, V(n.Tomador.Endereco.Bairro));
    l.Campo(tcStr, "cid", 40, V(n.Tomador.Endereco.xMunicipio));
    l.Campo(tcStr, "est", 2, V(n.Tomador.Endereco.UF));
    l.Campo(tcStr, "cep", 8, V(n.Tomador.Endereco.CEP));
    l.Campo(tcStr, "fon", 12, V(n.Tomador.Contato.Telefone));
    l.Campo(tcStr, "mail", 50, V(n.Tomador.Contato.Email));
    l.Campo(tcDatVcto, "dat", 10, V(n.DataEmissao));
    // The range is one position long each time so that the three fields of an instalment stay
    // together: f1n, f1d, f1v, then f2n.
    for (int f = 1; f <= 6; ++f) {
      l.Posicoes(tcStr, "f", f, f, 15, "n");
      l.Posicoes(tcStr, "f", f, f, 10, "d");
      l.Posicoes(tcDe2, "f", f, f, 12, "v");
    }
    // Only the first of eight item positions has data. Positions 2 and 3 follow here and 4 to 8
    // come after the federal amounts, because the system's order splits them.
    l.Campo(tcStr, "item1", 5, V(n.Servico.ItemListaServico));
    l.Posicoes(tcStr, "item", 2, 3, 5);
    l.Campo(tcDe2, "aliq1", 5, VAL(Aliquota));
    l.Posicoes(tcDe2, "aliq", 2, 3, 5);
    // The test for nullptr runs for each note at writing time, so a note without items gives zero.
    l.Campo(tcDe2, "val1", 12, V(PrimeiroItemWebFisco(n) ? PrimeiroItemWebFisco(n)->ValorUnitario : Currency()));
    l.Posicoes(tcDe2, "val", 2, 3, 12);
    // The provider's code is text and the place of incidence a number, so the number is turned
    // into text to compare them. Provider "3550308" with incidence 3550308 gives "0000"; an
    // incidence of 0 matches no such code and the service's own municipality is written.
    l.Campo(tcStr, "loc", 4,
            V(n.PrestadorServico.Endereco.CodigoMunicipio == std::to_string(n.Servico.MunicipioIncidencia)
                  ? std::string("0000")
                  : n.Servico.CodigoMunicipio));
    // Only a withholding by the taker gives "SIM"; substitution is written as "NAO".
    l.Campo(tcStr, "ret", 3, V(std::string(n.Servico.Valores.IssRetido == stRetencao ? "SIM" : "NAO")));
    l.Campo(tcStr, "txt", 720, V(PrimeiroItemWebFisco(n) ? PrimeiroItemWebFisco(n)->Descricao : std::string()));
    l.Campo(tcDe2, "val", 12, VAL(ValorServicos));
    l.Campo(tcDe2, "valtrib", 12, VAL(ValorServicos));
    l.Campo(tcDe2, "iss", 12, VAL(ValorIss));
    l.Campo(tcDe2, "issret", 12, VAL(ValorIssRetido));
    l.Campo(tcDe2, "desci", 12, VAL(DescontoIncondicionado));
    l.Campo(tcDe2, "desco", 12, VAL(DescontoCondicionado));
    // The bases and rates of the federal taxes are not taken from the note and go out as zero.
    for (const char* b : {"binss", "birrf", "bcsll", "bpis", "bcofins"}) l.Campo(tcDe2, b, 12, &ZeroWebFisco);
    for (const char* a : {"ainss", "airrf", "acsll", "apis", "acofins"}) l.Campo(tcDe2, a, 6, &ZeroWebFisco);
    l.Campo(tcDe2, "inss", 12, VAL(ValorInss));
    l.Campo(tcDe2, "irrf", 12, &ZeroWebFisco);
    l.Campo(tcDe2, "csll", 12, &ZeroWebFisco);
    l.Campo(tcDe2, "pis", 12, VAL(ValorPis));
    l.Campo(tcDe2, "cofins", 12, VAL(ValorCofins));
    l.Posicoes(tcStr, "item", 4, 8, 5);
    l.Posicoes(tcDe2, "aliq", 4, 8, 5);
    l.Posicoes(tcDe2, "val", 4, 8, 12);
    l.Campo(tcStr, "iteser1", 5, V(n.Servico.ItemListaServico));
    l.Posicoes(tcStr, "iteser", 2, 8, 5);
    l.Campo(tcDe2, "alqser1", 5, VAL(Aliquota));
    l.Posicoes(tcDe2, "alqser", 2, 8, 5);
    l.Campo(tcDe2, "valser1", 12, VAL(ValorServicos));
    l.Posicoes(tcDe2, "valser", 2, 8, 12);
    l.Campo(tcStr, "paisest", 60, &VazioWebFisco);
    l.Campo(tcDe2, "ssrecbr", 12, V(OptanteWebFisco(n) ? n.Prestador.ValorReceitaBruta : Currency()));
    l.Campo(tcStr, "ssanexo", 15, &VazioWebFisco);
    // The date is written with "/" whatever the process locale, as the system reads it.
    l.Campo(tcStr, "ssdtini", 10,
            V(OptanteWebFisco(n) ? dfe::FormatDateTime("dd/mm/yyyy", n.Prestador.DataInicioAtividade) : std::string(" ")));
    l.Campo(tcStr, "percded", 6, &VazioWebFisco);
    for (int i = 1; i <= 5; ++i)
      // Each of the five groups ends in its itemsat, as WebFisco's schema lists them.
      for (const char* c : {"itemsac", "itemsaq", "itemsav", "itemsat"}) l.Posicoes(tcStr, c, i, i, 60);
    // Then, as WebFisco's schema closes the record: the Simples limit (never exceeded here), the other
    // discounts and the instalments 7 to 12, empty as the first six.
    l.Campo(tcStr, "sslimite", 6, V(std::string("NAO")));
    l.Campo(tcStr, "descoutros", 12, &VazioWebFisco);
    // Same three fields per instalment as in the first six, in the same interleaved order.
    for (int f = 7; f <= 12; ++f) {
      l.Posicoes(tcStr, "f", f, f, 15, "n");
      l.Posicoes(tcStr, "f", f, f, 10, "d");
      l.Posicoes(tcDe2, "f", f, f, 12, "v");
    }
    // Returning the list by name moves it at most, and a moved deque keeps its elements where they
    // are, so the tag pointers survive.
    return l;
  }();
  return lista;
}

#undef VAL
#undef V

}  // namespace

bool TNFSeW_WebFisco::GerarXml() {
  // The return value rests on this list being empty, so alerts of an earlier write must go first.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
  DefTipos = ServicoEnviar;

  CredenciaisWebFisco login;
  // Only production uses the provider's own login. In any other environment the account follows
  // the provider's Simples option.
  if (Ambiente == dfeConversao::taProducao) {
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    // The order is that of the members of CredenciaisWebFisco: user, password, the city hall's
    // CNPJ, the user's CNPJ.
    login = {p.Usuario, p.Senha, p.CNPJ_Prefeitura, p.Cnpj};
  } else {
    login = OptanteWebFisco(*NFSe) ? TesteOptante : TesteNaoOptante;
  }

  Gerador.wGrupo("EnvNfe");
  Gerador.wCampo(tcInt, "", "usuario", 1, 6, 1, login.usuario, "", true, kTipoWebFisco);
  Gerador.wCampo(tcStr, "", "pass", 1, 6, 1, login.senha, "", true, kTipoWebFisco);
  Gerador.wCampo(tcStr, "", "prf", 1, 18, 1, login.cnpjPrefeitura, "", true, kTipoWebFisco);
  Gerador.wCampo(tcStr, "", "usr", 1, 18, 1, login.cnpjUsuario, "", true, kTipoWebFisco);
  EscreverLinhas(Gerador, CamposDaNota().Linhas(), *NFSe, TracosDoProvedor(), kTipoWebFisco);
  Gerador.wGrupo("/EnvNfe");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace nfse::classic
