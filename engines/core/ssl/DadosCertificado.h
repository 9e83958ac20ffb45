#pragma once
// The data of a certificate and the list of them.

#include "engines/core/ssl/DFeSSLTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace dfe {

// Data of one certificate. Writing SubjectName or IssuerName derives the fields that come from them.
class TDadosCertificado {
 public:
  void Clear();

  const std::string& SubjectName() const { return FSubjectName; }
  void SetSubjectName(const std::string& v);
  const std::string& IssuerName() const { return FIssuerName; }
  void SetIssuerName(const std::string& v);

  std::string NumeroSerie;
  std::string ThumbPrint;
  std::string RazaoSocial;
  std::string CNPJ;
  std::string Certificadora;
  TDFeDateTime DataVenc{};
  TDFeDateTime DataInicioValidade{};
  TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
  std::string DERBase64;

 private:
  std::string FSubjectName;
  std::string FIssuerName;
};

// Owning list of certificate records.
class TListaCertificados {
 public:
  TDadosCertificado& New();
  void Add(std::unique_ptr<TDadosCertificado> item);
  void Clear() { FItens.clear(); }
  size_t Count() const { return FItens.size(); }
  TDadosCertificado& operator[](size_t i) { return *FItens.at(i); }
  const TDadosCertificado& operator[](size_t i) const { return *FItens.at(i); }

 private:
  std::vector<std::unique_ptr<TDadosCertificado>> FItens;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDadosCertificado;
using dfe::TListaCertificados;
