#pragma once
// The company data module works in the databases of one company and year; this hands it
// those of a chosen company.

namespace velmora {
class TFirma;
class TDataModule1;

// Copies the company's database names and hosts of the four kinds, and its year, into `dm1`.
void postaviBazeFirme(const TFirma& firma, TDataModule1& dm1);

} // namespace velmora
