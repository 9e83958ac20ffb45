/*
 * Parses a document once with libxml2, reads its fields by XPath and runs a table of rules over
 * it. Nearly all the readers go through Nos, which sets the starting node and returns the matches;
 * the typed readers convert the first match's text and fall back to empty, zero or nullopt.
 * Confere walks the table with these readers available to each condition and collects the
 * rejections, which Linhas turns into text.
 */
#include "engines/regras/RegrasDFe.h"

#include "engines/core/DFeConversao.h"
#include "platform/data/Decimal.h"
#include "platform/text/Texto.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace dfe::regras {

using qv::data::Currency;

namespace {

// libxml2 returns an allocated copy, so the text is copied into the string before xmlFree releases
// it.
std::string Conteudo(xmlNodePtr no) {
  xmlChar* c = xmlNodeGetContent(no);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

// Rounds as a decimal and never as a double, so no binary error enters the money value.
Currency ComoValor(const std::string& texto) {
  const auto d = qv::data::Decimal::Parse(texto);
  if (!d) return {};
  const auto c = Currency::Parse(d->Arredonda(4).ToString());
  return c ? *c : Currency();
}

}  // namespace

Documento::Documento(std::string_view xml, const char* grupo, const char* ns) {
  // NONET keeps the parser off the network, and NOERROR with NOWARNING keeps it from printing; a
  // failed parse shows only as a null doc_.
  doc_ = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc_) return;
  ctx_ = xmlXPathNewContext(doc_);
  if (!ctx_) return;
  xmlXPathRegisterNs(ctx_, BAD_CAST "n", BAD_CAST ns);
  // grupo_ is still null here, so the root is passed as the starting node; without it Nos would
  // return nothing.
  const auto grupos = Nos((std::string("//n:") + grupo).c_str(), xmlDocGetRootElement(doc_));
  if (!grupos.empty()) grupo_ = grupos.front();
}

Documento::~Documento() {
  // The context refers to the document, so it is freed first.
  if (ctx_) xmlXPathFreeContext(ctx_);
  if (doc_) xmlFreeDoc(doc_);
}

std::vector<No> Documento::Nos(const char* caminho, No em) const {
  std::vector<No> r;
  if (!ctx_) return r;
  // The starting node is stored in the shared context, so even these const readers must not run on
  // one Documento from two threads at once.
  ctx_->node = em ? em : grupo_;
  if (!ctx_->node) return r;
  xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST caminho, ctx_);
  if (o && o->type == XPATH_NODESET && o->nodesetval)
    for (int i = 0; i < o->nodesetval->nodeNr; ++i) r.push_back(o->nodesetval->nodeTab[i]);
  // Frees the result set only; the nodes returned stay in the tree and last as long as the
  // Documento.
  if (o) xmlXPathFreeObject(o);
  return r;
}

bool Documento::Tem(const char* caminho, No em) const { return !Nos(caminho, em).empty(); }
int Documento::Conta(const char* caminho, No em) const { return static_cast<int>(Nos(caminho, em).size()); }

std::string Documento::Texto(const char* caminho, No em) const {
  const auto n = Nos(caminho, em);
  return n.empty() ? std::string() : Conteudo(n.front());
}

bool Documento::Vazio(const char* caminho, No em) const { return qv::text::Apara(Texto(caminho, em)).empty(); }

Currency Documento::Valor(const char* caminho, No em) const { return ComoValor(Texto(caminho, em)); }

Currency Documento::Soma(const char* caminho, No em) const {
  Currency s;
  for (No n : Nos(caminho, em)) s += ComoValor(Conteudo(n));
  return s;
}

double Documento::Numero(const char* caminho, No em) const {
  const auto d = qv::data::Decimal::Parse(Texto(caminho, em));
  return d ? d->ToDouble() : 0.0;
}

long long Documento::Inteiro(const char* caminho, No em) const {
  const std::string t(qv::text::Apara(Texto(caminho, em)));
  // Signs and decimal points are refused too, so "-5" and "1.0" give 0. Eighteen digits always fit
  // a long long, so stoll cannot throw.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return 0;
  return std::stoll(t);
}

std::optional<long long> Documento::Segundos(const char* caminho, No em) const {
  return SegundosDe(qv::text::Apara(Texto(caminho, em)));
}

int Documento::Versao() const {
  if (!grupo_) return 0;
  xmlChar* v = xmlGetProp(grupo_, BAD_CAST "versao");
  const std::string t = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  const auto d = qv::data::Decimal::Parse(t);
  const auto cem = d ? qv::data::Decimal::Parse(d->Arredonda(2).ToString()) : std::nullopt;
  if (!cem) return 0;
  // Rounded, not truncated, because a version such as 3.10 has no exact double.
  return static_cast<int>(std::llround(cem->ToDouble() * 100));
}

std::optional<long long> SegundosDe(std::string_view dh) {
  std::tm tm{};
  int sh = 0, sm = 0;
  char sinal = 0;
  const std::string t(dh);
  if (t.size() == 10) {
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) != 3) return std::nullopt;
  } else if (t.size() != 25 || std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &tm.tm_year, &tm.tm_mon,
                                           &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &sinal, &sh,
                                           &sm) != 9 ||
             (sinal != '-' && sinal != '+')) {
    return std::nullopt;
  }
  // struct tm counts years from 1900 and months from 0.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // The offset is subtracted from the local time: 10:00 at -03:00 gives -10800, hence 13:00 UTC.
  const long long deslocamento = (sinal == '-' ? -1 : 1) * (sh * 3600LL + sm * 60LL);
  return static_cast<long long>(timegm(&tm)) - deslocamento;
}

int CodigoUF(std::string_view uf) {
  if (uf == "EX") return 99;
  const int c = dfeConversao::UFtoCUF(uf);
  return c < 0 ? 0 : c;
}

std::vector<Rejeicao> Confere(const std::vector<Regra>& tabela, const Documento& doc, const Contexto& ctx,
                              bool todas) {
  std::vector<Rejeicao> r;
  if (!doc.Lido()) return r;
  // An absent model reads as 0, which leaves only the rows for every model.
  const int modelo = static_cast<int>(doc.Inteiro("n:ide/n:mod"));
  for (const Regra& regra : tabela) {
    if (regra.modelo != 0 && regra.modelo != modelo) continue;
    // A rule without `cada` gets a null element; one with it runs once per match and can yield
    // several rejections.
    if (!regra.cada || !*regra.cada) {
      if (regra.falha(doc, ctx, nullptr)) r.push_back({regra.codigo, regra.texto});
    } else {
      for (No e : doc.Nos(regra.cada)) {
        if (!regra.falha(doc, ctx, e)) continue;
        std::string motivo = regra.texto;
        if (xmlChar* n = xmlGetProp(e, BAD_CAST "nItem")) {
          motivo += std::string(" [nItem: ") + reinterpret_cast<const char*>(n) + "]";
          xmlFree(n);
        }
        r.push_back({regra.codigo, std::move(motivo)});
        if (!todas) return r;
      }
    }
    // Covers the rules run on the whole document; the loop over elements returns by itself.
    if (!todas && !r.empty()) return r;
  }
  return r;
}

std::string Linhas(const std::vector<Rejeicao>& rejeicoes) {
  std::string r;
  for (const Rejeicao& x : rejeicoes) r += std::to_string(x.codigo) + "-" + x.motivo + "\r\n";
  return r;
}

}  // namespace dfe::regras
