// The IBS/CBS events of an NF-e at the authority's stand-in, as the SVRS registers them: each event
// checked against the generic envelope and its type's detail schema, its signature, the note it
// names, its author against that note's issuer or recipient, and its items against the note's items
// (the number, the IBS and the CBS, the quantity where the unit is the note's); the rejections take
// the codes and texts of the events' rules.
#include "standins/FakeSefaz.h"

#include "standins/FakeSefazComum.h"

#include <cstdlib>
#include <set>

namespace qvfakes {

namespace {

using sefazdetail::Doc;
using sefazdetail::entre;

double Numero(const std::string& s) { return s.empty() ? 0.0 : std::strtod(s.c_str(), nullptr); }

std::string Atributo(xmlNodePtr no, const char* nome) {
  xmlChar* v = xmlGetProp(no, BAD_CAST nome);
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// The item groups of each event with items, and the rule code of a quantity above the note's.
struct Itens {
  const char* tipo;
  const char* grupo;
  const char* quantidade;  // empty: the event has no quantity the rules hold to the note's
  int codigoQuantidade;
};
constexpr Itens kItens[] = {
    {"211110", "gCredPres", "", 0},
    {"211120", "gConsumo", "qConsumo", 1099},
    {"211124", "gPerecimento", "", 0},
    {"211130", "gImobilizacao", "qImobilizado", 1100},
    {"112130", "gPerecimento", "", 0},
    {"112140", "gItemNaoFornecido", "", 0},
};

struct Recusa {
  int cStat = 0;
  std::string xMotivo;
};

}  // namespace

bool FakeSefaz::EventoIbsCbs(const std::string& t) {
  static const std::set<std::string> tipos = {"112110", "112130", "112140", "211110",
                                              "211120", "211124", "211128", "211130"};
  return tipos.contains(t);
}

std::string FakeSefaz::eventoIbsCbsRegistrado(const std::string& chave, const std::string& tpEvento,
                                              int nSeq) const {
  std::lock_guard l(mutex_);
  char seq[8];
  std::snprintf(seq, sizeof seq, "%02d", nSeq);
  const auto it = eventosIbsCbs_.find("ID" + tpEvento + chave + seq);
  return it == eventosIbsCbs_.end() ? std::string() : it->second;
}

std::string FakeSefaz::eventoIbsCbs(const std::string& ev) {
  const std::string chave = entre(ev, "chNFe"), tipo = entre(ev, "tpEvento"), seq = entre(ev, "nSeqEvento");
  Doc e(ev);
  const std::string id = e.texto("/n:evento/n:infEvento/@Id");

  auto confere = [&]() -> Recusa {
    const std::string envi = std::string("<envEvento xmlns=\"") + sefazdetail::kNs +
                             "\" versao=\"1.00\"><idLote>1</idLote>" + ev + "</envEvento>";
    const std::string det = "<detEvento xmlns=\"" + std::string(sefazdetail::kNs) + "\"" +
                            sefazdetail::elementos(ev, "detEvento").front().substr(10);
    if (!sefazdetail::schemaFalha(schemaFolder_, envi, "envEvento_v1.00.xsd").empty() ||
        !sefazdetail::schemaFalha(schemaFolder_, det, "e" + tipo + "_v1.00.xsd").empty())
      return {215, "Rejeição: Falha no schema XML"};
    if (!sefazdetail::assinaturaConfere(ev, "infEvento", sefazdetail::kNs))
      return {297, "Rejeição: Assinatura difere do calculado"};

    std::string nota;
    if (auto it = chaves_.find(chave); it != chaves_.end()) nota = it->second.nfe;
    if (nota.empty())
      if (auto it = notasCompletas_.find(chave); it != notasCompletas_.end()) nota = it->second;
    if (nota.empty()) return {494, "Rejeição: Chave de Acesso inexistente [chNFe:" + chave + "]"};
    if (eventosIbsCbs_.contains(id)) return {573, "Rejeição: Duplicidade de evento"};
    Doc n(nota);

    // The author: the recipient's CNPJ or CPF, or the issuer's; a personal use may name the base CNPJ.
    std::string autor = e.texto("//n:infEvento/n:CNPJ");
    if (autor.empty()) autor = e.texto("//n:infEvento/n:CPF");
    const std::string tpAutor = e.texto("//n:detEvento/n:tpAutor");
    if (tipo == "211120") {
      bool importacao = n.texto("//n:ide/n:tpNF") == "0";
      if (importacao) {
        importacao = false;
        for (xmlNodePtr c : n.nos("//n:det/n:prod/n:CFOP")) {
          xmlChar* t = xmlNodeGetContent(c);
          importacao = importacao || (t && t[0] == '3');
          xmlFree(t);
        }
      }
      if (tpAutor != (importacao ? "1" : "2")) return {466, "Rejeição: Evento com Tipo de Autor incompatível"};
    }
    auto confereAutor = [&](const std::string& doc) {
      return autor == doc || (tipo == "211120" && autor.size() == 8 && doc.starts_with(autor));
    };
    if (tpAutor == "2") {
      std::string dest = n.texto("//n:dest/n:CNPJ");
      if (dest.empty()) dest = n.texto("//n:dest/n:CPF");
      if (!confereAutor(dest)) return {575, "Rejeição: Autor do evento diverge do destinatário da NF-e"};
    } else if (!confereAutor(n.texto("//n:emit/n:CNPJ")) && !confereAutor(n.texto("//n:emit/n:CPF"))) {
      return {574, "Rejeição: O autor do evento diverge do emissor da NF-e"};
    }

    // The items: each one the note has, its IBS and CBS and, where the unit is the note's, its
    // quantity no more than the note's.
    for (const Itens& g : kItens) {
      if (tipo != g.tipo) continue;
      for (xmlNodePtr item : e.nos(std::string("//n:detEvento/n:") + g.grupo)) {
        const std::string nItem = Atributo(item, "nItem");
        const auto det = n.nos("//n:det[@nItem='" + nItem + "']");
        if (det.empty()) return {1096, "Rejeição: Número de item não existe na NFe"};
        if (tipo == "211110") continue;
        const double tolerancia = 0.005;
        if (Numero(e.texto("n:vIBS", item)) > Numero(n.texto("n:imposto/n:IBSCBS/n:gIBSCBS/n:vIBS", det.front())) + tolerancia)
          return {1097, "Rejeição: O valor do IBS do item não pode ser maior que o valor do IBS do respectivo item na NFe."};
        if (Numero(e.texto("n:vCBS", item)) >
            Numero(n.texto("n:imposto/n:IBSCBS/n:gIBSCBS/n:gCBS/n:vCBS", det.front())) + tolerancia)
          return {1098, "Rejeição: O valor da CBS do item não pode ser maior que o valor da CBS do respectivo item na NFe."};
        if (*g.quantidade != '\0') {
          const std::string sufixo = std::string(g.quantidade).substr(1);
          const bool mesmaUnidade = e.texto("n:gControleEstoque/n:u" + sufixo, item) == n.texto("n:prod/n:uCom", det.front());
          if (mesmaUnidade && Numero(e.texto(std::string("n:gControleEstoque/n:") + g.quantidade, item)) >
                                  Numero(n.texto("n:prod/n:qCom", det.front())) + 0.00005)
            return {g.codigoQuantidade,
                    "Rejeição: A quantidade de consumo não pode ser maior que a quantidade do respectivo item na NFe (qCom)"};
        }
        if (tipo == "211120") {
          const std::string ref = e.texto("n:DFeReferenciado/n:chaveAcesso", item);
          auto r = chaves_.find(ref);
          if (r == chaves_.end()) return {494, "Rejeição: Chave de Acesso inexistente [chNFe:" + ref + "]"};
          if (ref.substr(20, 2) == "55" && !r->second.nfe.empty() && Doc(r->second.nfe).texto("//n:ide/n:tpNF") != "1")
            return {1111, "Rejeição: Nota Fiscal referenciada não é de Saída"};
        }
      }
    }
    return {135, "Evento registrado e vinculado a NF-e"};
  };

  Recusa r = confere();
  if (r.cStat == 135 && resultadoEvento_ != 0) {
    r = {resultadoEvento_, "Rejeição: código " + std::to_string(resultadoEvento_)};
  }
  resultadoEvento_ = 0;
  const std::string nProt = r.cStat == 135 ? novoProtocolo() : std::string();
  if (r.cStat == 135) eventosIbsCbs_[id] = ev;
  return "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>QV-SVRS-1.0</verAplic>"
         "<cOrgao>" + e.texto("//n:infEvento/n:cOrgao") + "</cOrgao><cStat>" + std::to_string(r.cStat) +
         "</cStat><xMotivo>" + r.xMotivo + "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tipo +
         "</tpEvento><nSeqEvento>" + seq + "</nSeqEvento><dhRegEvento>" + agora() + "</dhRegEvento>" +
         (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") + "</infEvento></retEvento>";
}

}  // namespace qvfakes
