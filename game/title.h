#pragma once

void TitleState();
