#pragma once
// The published validation rules of the tax authorities, as a table a document is checked against: each
// rule its rejection code, its text as published, the documents it applies to and its condition over
// the document's XML, in the order the authority applies them (after the schema and the signature).
// The local authorities of the tests and of the development set-up answer the first rule a document
// breaks, as the real ones do; the program checks its own documents with the same tables before it
// sends them, and lists every rule broken. A new rule is one more row of its document's table.

#include "platform/data/Currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct _xmlDoc;
struct _xmlXPathContext;

namespace dfe::regras {

using No = _xmlNode*;

// A document as the authority reads it: its XML parsed once. Paths are XPath 1.0 relative to the
// document's information group (infNFe, infCte, infMDFe) or to the element given, with the prefix "n:"
// for the layout's namespace. Every reading of what is absent is empty, zero or false.
class Documento {
 public:
  // `grupo`: the local name of the information group; `ns` the layout's namespace.
  Documento(std::string_view xml, const char* grupo, const char* ns);
  ~Documento();
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;

  // False when the text is no XML or holds no information group.
  bool Lido() const { return grupo_ != nullptr; }
  No Grupo() const { return grupo_; }

  std::vector<No> Nos(const char* caminho, No em = nullptr) const;
  bool Tem(const char* caminho, No em = nullptr) const;
  int Conta(const char* caminho, No em = nullptr) const;
  // The text of the first match, as written (not trimmed).
  std::string Texto(const char* caminho, No em = nullptr) const;
  // The text of the first match, trimmed, is empty (or there is none).
  bool Vazio(const char* caminho, No em = nullptr) const;
  // A decimal field as money (four decimals, the fifth rounded away); zero when absent or unreadable.
  qv::data::Currency Valor(const char* caminho, No em = nullptr) const;
  // The sum of every match as money, each read as Valor reads one.
  qv::data::Currency Soma(const char* caminho, No em = nullptr) const;
  // A decimal field with the places it has (unit values carry ten); zero when absent.
  double Numero(const char* caminho, No em = nullptr) const;
  // An integer field (a code, a number); zero when absent or not a number.
  long long Inteiro(const char* caminho, No em = nullptr) const;
  // A date-time "AAAA-MM-DDThh:mm:ss±hh:mm" as seconds since the epoch; a date "AAAA-MM-DD" as its
  // midnight in UTC; nullopt when absent or not one.
  std::optional<long long> Segundos(const char* caminho, No em = nullptr) const;
  // The group's layout version ("4.00" gives 400).
  int Versao() const;

 private:
  ::_xmlDoc* doc_ = nullptr;
  ::_xmlXPathContext* ctx_ = nullptr;
  No grupo_ = nullptr;
};

// What the authority knows that the document does not say: when it receives it and what it serves.
struct Contexto {
  long long recebimento = 0;  // seconds since the epoch
  // The state the authority serves (IBGE code) and its abbreviation; 0 and empty: the state the
  // document names in its own cUF (a local authority stands for every state).
  int uf = 0;
  std::string siglaUF;
  int ambiente = 0;  // 1 production, 2 homologation; 0: not checked
  // The issue form the authority serves (1 normal, 3 SCAN, 6 SVC-AN, 7 SVC-RS); 0: not checked.
  int formaEmissao = 0;
};

// The models a rule applies to: one model's code (55, 65, 57, 67, 58...) or 0 for every model of its table.
struct Regra {
  int codigo;
  const char* texto;  // as the authority publishes it
  int modelo;
  // Empty: the rule runs once on the document. Otherwise the elements it runs on one by one (the items
  // "n:det", the duplicates, the payments): the condition gets each, and an item's rule names its nItem.
  const char* cada;
  bool (*falha)(const Documento&, const Contexto&, No elemento);
};

struct Rejeicao {
  int codigo = 0;
  std::string motivo;  // the published text, with " [nItem: n]" for an item's rule
};

// The rules of `tabela` the document breaks, in the table's order; the first only, when `todas` is false.
// The document's model is read from its ide/mod.
std::vector<Rejeicao> Confere(const std::vector<Regra>& tabela, const Documento& doc, const Contexto& ctx,
                              bool todas = true);

// The rules broken as the program lists them, one a line: "733-Rejeição: ... [nItem: 1]" and CR LF.
std::string Linhas(const std::vector<Rejeicao>& rejeicoes);

// A rule the authority applies that these tables cannot: the registers it needs.
struct RegraDeCadastro {
  int codigo;
  const char* texto;
  const char* cadastro;
};

// Seconds since the epoch of a date-time of the layouts ("2026-12-01T10:00:00-03:00"); nullopt when not one.
std::optional<long long> SegundosDe(std::string_view dataHora);
// The state's IBGE code of its abbreviation ("SP" 35; "EX" 99); 0 when not one.
int CodigoUF(std::string_view uf);

}  // namespace dfe::regras
